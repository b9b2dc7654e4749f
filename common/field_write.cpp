#include "common/field_write.hpp"

#include <cmath>
#include <cstring>

namespace rec {

namespace {

constexpr int max_significant = 7;

// A real as decimal digits: value = 0.digits x 10^point, digits without a
// leading zero (empty for zero).
struct Decimal {
    std::string digits;
    int point = 0;
};

// digits = digits * factor, on a string of decimal digits.
void multiply(std::string& digits, int factor) {
    int carry = 0;
    for (auto k = digits.size(); k-- > 0;) {
        int v = (digits[k] - '0') * factor + carry;
        digits[k] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    while (carry) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
}

// The exact decimal value of a finite real: mantissa * 2^exponent, expanded
// by repeated multiplication (by 2, or by 5 with the point moved left).
Decimal exact_decimal(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    int biased = static_cast<int>((bits >> 23) & 0xff);
    uint32_t mantissa = bits & 0x7fffff;
    int exponent;
    if (biased == 0) {
        exponent = -149;
    } else {
        mantissa |= 0x800000;
        exponent = biased - 150;
    }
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

// Keeps the first KEEP digits, rounded half up on the digit that follows; a
// carry out of the first digit moves the point. KEEP below 0 keeps nothing.
void round_to(Decimal& d, int keep) {
    if (keep < 0) { d.digits.clear(); return; }
    if (static_cast<int>(d.digits.size()) <= keep) return;
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int k = keep - 1;
        for (; k >= 0 && d.digits[static_cast<std::size_t>(k)] == '9'; --k)
            d.digits[static_cast<std::size_t>(k)] = '0';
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

// Digit K of 0.digits (K from 0), 0 past the digits kept.
char digit_at(const Decimal& d, int k) {
    return k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(k)] : '0';
}

std::string stars(int w) { return std::string(static_cast<std::size_t>(w), '*'); }

std::string fit(const std::string& body, int w) {
    if (static_cast<int>(body.size()) > w) return stars(w);
    return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

}  // namespace

std::string format_i(int32_t value, int w) { return fit(std::to_string(value), w); }

std::string format_f(float value, int w, int d) {
    if (!std::isfinite(value)) return stars(w);
    Decimal dec = exact_decimal(value);
    if (!dec.digits.empty()) {
        int places = dec.point + d;  // digits from the first significant one down to 10^-d
        round_to(dec, places < max_significant ? places : max_significant);
    }
    std::string body;
    for (int k = 0; k < dec.point; ++k) body += digit_at(dec, k);
    body += '.';
    for (int k = 0; k < d; ++k) body += digit_at(dec, dec.point + k);
    if (std::signbit(value) && !dec.digits.empty()) body.insert(body.begin(), '-');
    return fit(body, w);
}

std::string format_e(float value, int w, int d) {
    if (!std::isfinite(value)) return stars(w);
    Decimal dec = exact_decimal(value);
    round_to(dec, d < max_significant ? d : max_significant);
    std::string body = ".";
    for (int k = 0; k < d; ++k) body += digit_at(dec, k);
    int exponent = dec.digits.empty() ? 0 : dec.point;
    body += exponent < 0 ? "E-" : "E+";
    int magnitude = exponent < 0 ? -exponent : exponent;
    body += static_cast<char>('0' + magnitude / 10);
    body += static_cast<char>('0' + magnitude % 10);
    if (std::signbit(value) && !dec.digits.empty()) body.insert(body.begin(), '-');
    return fit(body, w);
}

std::string format_a(std::string_view text, int w) {
    if (w <= 0) return std::string(text);
    std::size_t width = static_cast<std::size_t>(w);
    if (width <= text.size()) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace rec
