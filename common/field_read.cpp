#include "common/field_read.hpp"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rec {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The field without its blanks and tabs.
std::string squeeze(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t') s += c;
    return s;
}

// The real nearest to the decimal DIGITS x 10^EXPONENT, or nothing beyond the
// range of a 32-bit real. Converted with the floating-point traps held, so an
// overflowing input is a read failure and never a fault of the program.
std::optional<float> nearest_real_held(const std::string& digits, long exponent, bool negative) {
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

// The same without holding the floating-point state for zero and for a value
// between 10^-37 and 10^38: a normal real that std::from_chars rounds exactly
// with no overflow or underflow, so no trap can fire.
std::optional<float> nearest_real(const std::string& digits, long exponent, bool negative) {
    if (digits.empty()) return negative ? -0.0f : 0.0f;
    constexpr std::size_t longest = 40;
    const long magnitude = exponent + static_cast<long>(digits.size());  // value below 10^magnitude
    if (digits.size() > longest || exponent < -37 || magnitude > 38)
        return nearest_real_held(digits, exponent, negative);
    char text[longest + 8];
    char* end = text;
    if (negative) *end++ = '-';
    end = std::copy(digits.begin(), digits.end(), end);
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    float v = 0.0f;
    std::from_chars(text, end, v);
    return v;
}

}  // namespace

std::optional<int32_t> read_int_field(std::string_view text) {
    std::string s = squeeze(text);
    std::size_t p = 0;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    if (p == s.size()) {
        if (p == 0) return 0;  // a blank field
        return std::nullopt;   // a lone sign
    }
    int64_t v = 0;
    for (; p < s.size(); ++p) {
        if (!is_digit(s[p])) return std::nullopt;
        v = v * 10 + (s[p] - '0');
        if (v > int64_t{1} << 31) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<float> read_real_field(std::string_view text, int d) {
    std::string s = squeeze(text);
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

}  // namespace rec
