// The real field reader against the plain one it speeds up, which converts
// every value with strtof while the floating-point state is held. Texts lie
// on and next to the halfway point above a real at every binary exponent,
// with few and many digits, in the forms the files use; the comparison runs
// with the traps of the programs enabled, so a trap inside a read ends the
// test.
#include <gtest/gtest.h>

#include <fenv.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/field_read.hpp"

namespace {

namespace reference {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<float> nearest_real(const std::string& digits, long exponent, bool negative) {
    std::string text = (negative ? "-" : "") + (digits.empty() ? std::string("0") : digits) + "e" +
                       std::to_string(exponent);
    std::fenv_t env;
    std::feholdexcept(&env);
    float v = std::strtof(text.c_str(), nullptr);
    bool overflow = std::isinf(v);
    std::fesetenv(&env);
    if (overflow) return std::nullopt;
    return v;
}

std::optional<float> read_real_field(std::string_view text, int d) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t') s += c;
    if (s.empty()) return 0.0f;
    std::size_t p = 0;
    bool negative = false;
    if (s[p] == '+' || s[p] == '-') negative = s[p++] == '-';
    std::string digits;
    long exponent = 0;
    bool point = false, any_digit = false;
    for (; p < s.size(); ++p) {
        char c = s[p];
        if (is_digit(c)) {
            any_digit = true;
            if (!digits.empty() || c != '0') digits += c;
            if (point) --exponent;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any_digit) return std::nullopt;
    if (!point) exponent -= d;
    if (p < s.size()) {
        char e = s[p++];
        if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return std::nullopt;
        bool exp_negative = false;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) exp_negative = s[p++] == '-';
        if (p == s.size()) return std::nullopt;
        long e_value = 0;
        for (; p < s.size(); ++p) {
            if (!is_digit(s[p])) return std::nullopt;
            if (e_value < 100000) e_value = e_value * 10 + (s[p] - '0');
        }
        exponent += exp_negative ? -e_value : e_value;
    }
    return nearest_real(digits, exponent, negative);
}

}  // namespace reference

// The programs' floating-point traps, for the life of the object.
class ProgramTraps {
public:
    ProgramTraps() : saved_(fegetexcept()) { feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW); }
    ~ProgramTraps() {
        fedisableexcept(FE_ALL_EXCEPT);
        feenableexcept(saved_);
    }

private:
    int saved_;
};

struct Text {
    std::string text;
    int d;
};

// A decimal as its significant digits and the power of ten of the first one.
struct Decimal {
    std::string digits;
    int exponent;
};

// The exact decimal value of the point halfway between a positive real and
// the next one up (exact in a double, written out in full by printf).
Decimal halfway_above(float v) {
    double half = (static_cast<double>(v) + static_cast<double>(std::nextafter(v, INFINITY))) / 2;
    char text[200];
    std::snprintf(text, sizeof text, "%.120e", half);
    std::string s = text;
    Decimal d{s.substr(0, 1) + s.substr(2, s.find('e') - 2), std::atoi(s.c_str() + s.find('e') + 1)};
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

// DIGITS plus one unit in its last place.
std::string one_up(std::string digits) {
    int k = static_cast<int>(digits.size()) - 1;
    for (; k >= 0 && digits[static_cast<std::size_t>(k)] == '9'; --k) digits[static_cast<std::size_t>(k)] = '0';
    if (k < 0) return "1" + digits;
    ++digits[static_cast<std::size_t>(k)];
    return digits;
}

// The decimal as the files write it: d.ddde+x, .dddE+x, and digits without a
// point whose last d places are decimals.
void add_forms(std::vector<Text>& texts, const std::string& sign, const std::string& digits, int exponent) {
    const std::string e = std::to_string(exponent), e1 = std::to_string(exponent + 1);
    texts.push_back({sign + digits.substr(0, 1) + "." + digits.substr(1) + "e" + e, 0});
    texts.push_back({sign + "." + digits + "E" + (exponent + 1 < 0 ? "" : "+") + e1, 4});
    texts.push_back({sign + digits + "D" + e1, static_cast<int>(digits.size())});
}

// Mantissas at the ends and inside, at every binary exponent: the halfway
// point in full, and cut to 9, 17 and 40 digits (just below it) and one unit
// up from there (just above it), both signs.
std::vector<Text> next_to_halfway_points() {
    const uint32_t mantissas[] = {0, 1, 0x400000, 0x7ffffe, 0x7fffff, 0x2d2d2d};
    std::vector<Text> texts;
    for (uint32_t biased = 0; biased <= 254; ++biased)
        for (uint32_t m : mantissas) {
            uint32_t bits = biased << 23 | m;
            float v;
            std::memcpy(&v, &bits, sizeof v);
            if (v == 0.0f) continue;
            const Decimal half = halfway_above(v);
            for (const char* sign : {"", "-"}) {
                add_forms(texts, sign, half.digits, half.exponent);
                for (std::size_t cut : {9, 17, 40}) {
                    if (half.digits.size() <= cut) continue;
                    add_forms(texts, sign, half.digits.substr(0, cut), half.exponent);
                    add_forms(texts, sign, one_up(half.digits.substr(0, cut)), half.exponent);
                }
            }
        }
    return texts;
}

void expect_as_reference(const std::vector<Text>& texts) {
    ProgramTraps traps;
    for (const Text& t : texts) {
        const std::optional<float> got = rec::read_real_field(t.text, t.d);
        const std::optional<float> want = reference::read_real_field(t.text, t.d);
        ASSERT_EQ(got.has_value(), want.has_value()) << t.text << " d " << t.d;
        if (got) {
            ASSERT_EQ(std::memcmp(&*got, &*want, sizeof(float)), 0) << t.text << " d " << t.d << ": " << *got;
        }
    }
}

TEST(CommonFieldReadDigits, NextToEveryHalfwayPointAsStrtof) { expect_as_reference(next_to_halfway_points()); }

TEST(CommonFieldReadDigits, RangeEndsZerosAndFieldSyntaxAsStrtof) {
    expect_as_reference({
        {"1E-37", 0}, {"9.999999E-38", 0}, {"1.1754943E-38", 0}, {"1.1754942E-38", 0}, {"1E-45", 0},
        {"1.4E-45", 0}, {"7.006492E-46", 0}, {"7.006493E-46", 0}, {"1E-46", 0}, {"1E-99999", 0},
        {"9.999999E37", 0}, {"1E38", 0}, {"3.4028234E38", 0}, {"3.4028235E38", 0}, {"3.40282356E38", 0},
        {"3.40282357E38", 0}, {"3.5E38", 0}, {"-3.5E38", 0}, {"1E39", 0}, {"1E99999", 0},
        {"0", 0}, {"-0", 0}, {" -.0000E+00", 4}, {"0000", 4}, {"0.0E99999", 0}, {"-0D-99999", 0},
        {"", 4}, {"          ", 4}, {" .1234E+02", 4}, {"1 2\t3 4", 2}, {"+2.", 0}, {"15E2", 1},
        {"0.1", 0}, {"16777217", 0}, {"16777216.5", 0}, {"0.000000000000000000000000000001", 0},
        {"123456789012345678901234567890123456789", 0}, {"1234567890123456789012345678901234567890123", 40},
        {"-", 0}, {"1.5E", 0}, {"1.5E+", 0}, {"E5", 0}, {".", 0}, {"1.2.3", 0}, {"12a", 0}, {"1E5x", 0},
    });
}

}  // namespace
