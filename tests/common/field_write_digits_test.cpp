// The E and F writers against the plain exact expansion they replace: a
// digit string multiplied by 2 or 5 once per binary place, rounded half up
// on the digit after the last used. Values lie next to every decimal
// rounding point of every exponent, plus denormals, the extremes and one
// mantissa set at every binary exponent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/field_write.hpp"

namespace {

namespace reference {

constexpr int max_significant = 7;

struct Decimal {
    std::string digits;  // 0.digits x 10^point, no leading or trailing zero
    int point = 0;
};

void multiply(std::string& digits, int factor) {
    int carry = 0;
    for (auto k = digits.size(); k-- > 0;) {
        int v = (digits[k] - '0') * factor + carry;
        digits[k] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    for (; carry; carry /= 10) digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
}

Decimal exact_decimal(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    int biased = static_cast<int>((bits >> 23) & 0xff);
    uint32_t mantissa = bits & 0x7fffff;
    int exponent = biased == 0 ? -149 : biased - 150;
    if (biased != 0) mantissa |= 0x800000;
    Decimal d;
    if (mantissa == 0) return d;
    d.digits = std::to_string(mantissa);
    int fraction_digits = 0;
    for (; exponent > 0; --exponent) multiply(d.digits, 2);
    for (; exponent < 0; ++exponent, ++fraction_digits) multiply(d.digits, 5);
    d.point = static_cast<int>(d.digits.size()) - fraction_digits;
    auto first = d.digits.find_first_not_of('0');
    d.point -= static_cast<int>(first);
    d.digits.erase(0, first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

void round_to(Decimal& d, int keep) {
    if (keep < 0) { d.digits.clear(); return; }
    if (static_cast<int>(d.digits.size()) <= keep) return;
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int k = keep - 1;
        for (; k >= 0 && d.digits[static_cast<std::size_t>(k)] == '9'; --k) d.digits[static_cast<std::size_t>(k)] = '0';
        if (k >= 0) {
            ++d.digits[static_cast<std::size_t>(k)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    if (d.digits.empty()) d.point = 0;
}

char digit_at(const Decimal& d, int k) {
    return k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(k)] : '0';
}

std::string fit(const std::string& body, int w) {
    if (static_cast<int>(body.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

std::string format_f(float value, int w, int d) {
    if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(w), '*');
    Decimal dec = exact_decimal(value);
    if (!dec.digits.empty()) round_to(dec, std::min(dec.point + d, max_significant));
    std::string body;
    for (int k = 0; k < dec.point; ++k) body += digit_at(dec, k);
    body += '.';
    for (int k = 0; k < d; ++k) body += digit_at(dec, dec.point + k);
    if (std::signbit(value) && !dec.digits.empty()) body.insert(body.begin(), '-');
    return fit(body, w);
}

std::string format_e(float value, int w, int d) {
    if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(w), '*');
    Decimal dec = exact_decimal(value);
    round_to(dec, std::min(d, max_significant));
    std::string body = ".";
    for (int k = 0; k < d; ++k) body += digit_at(dec, k);
    int exponent = dec.digits.empty() ? 0 : dec.point;
    body += exponent < 0 ? "E-" : "E+";
    int magnitude = std::abs(exponent);
    body += static_cast<char>('0' + magnitude / 10);
    body += static_cast<char>('0' + magnitude % 10);
    if (std::signbit(value) && !dec.digits.empty()) body.insert(body.begin(), '-');
    return fit(body, w);
}

}  // namespace reference

float from_bits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The reals nearest to (n + 1/2) x 10^q for leading digit runs n that
// round down, up and carry at every decimal place, with a neighbour on each
// side, and their negatives.
std::vector<float> next_to_rounding_points() {
    const char* const runs[] = {"", "1", "4", "9", "99", "999", "9999", "99999", "999999", "9999999",
                                "12", "123", "1234", "12345", "123456", "1234567", "12345678"};
    std::vector<float> values;
    for (int q = -47; q <= 39; ++q)
        for (const char* n : runs) {
            std::string text = std::string(n) + "5e" + std::to_string(q - 1);
            float nearest = std::strtof(text.c_str(), nullptr);
            if (!std::isfinite(nearest)) continue;
            for (float v : {std::nextafter(nearest, -INFINITY), nearest, std::nextafter(nearest, INFINITY)}) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
    return values;
}

// Mantissas at the ends, in the middle and scattered, at every binary
// exponent (denormals, infinity and NaN included).
std::vector<float> every_binary_exponent() {
    const uint32_t mantissas[] = {0, 1, 2, 0x3ffff, 0x400000, 0x555555, 0x7ffffe, 0x7fffff, 0x1b3c5d, 0x62e9a1};
    std::vector<float> values;
    for (uint32_t biased = 0; biased <= 255; ++biased)
        for (uint32_t m : mantissas) {
            values.push_back(from_bits(biased << 23 | m));
            values.push_back(from_bits(1u << 31 | biased << 23 | m));
        }
    return values;
}

struct Form {
    char letter;
    int w, d;
};

// Every form the programs write, and wider ones whose digits reach past the
// seventh and whose integer part holds the largest reals.
const Form forms[] = {{'E', 10, 4}, {'E', 12, 4}, {'E', 12, 6}, {'E', 13, 5}, {'E', 8, 2}, {'F', 7, 2},
                      {'F', 7, 5},  {'E', 16, 10}, {'E', 9, 1}, {'F', 12, 0}, {'F', 50, 8}, {'F', 60, 50}};

void expect_as_reference(const std::vector<float>& values) {
    for (const Form& f : forms)
        for (float v : values) {
            const bool e = f.letter == 'E';
            const std::string got = e ? rec::format_e(v, f.w, f.d) : rec::format_f(v, f.w, f.d);
            const std::string want = e ? reference::format_e(v, f.w, f.d) : reference::format_f(v, f.w, f.d);
            ASSERT_EQ(got, want) << f.letter << f.w << "." << f.d << " of " << std::hexfloat << v;
        }
}

TEST(CommonFieldWriteDigits, NextToEveryRoundingPointAsTheDigitString) {
    expect_as_reference(next_to_rounding_points());
}

TEST(CommonFieldWriteDigits, EveryBinaryExponentAsTheDigitString) {
    expect_as_reference(every_binary_exponent());
    expect_as_reference({std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(), 0.0f, -0.0f, 0.5f, 0.25f, 0.125f, 1048576.5f});
}

}  // namespace
