#include "common/field_write.hpp"

#include <cmath>
#include <cstring>

namespace rec {

namespace {

constexpr int max_significant = 7;
constexpr int held_digits = max_significant + 1;  // the digits used and the one that rounds them

// The first digits of a real's exact decimal value: value = 0.digits x
// 10^point, the first digit not 0; COUNT digits are held, every digit after
// them counts as 0. Zero holds no digit.
struct Decimal {
    char digits[held_digits];
    int count = 0;
    int point = 0;
};

// A natural number in base 10^9, least significant limb first. The largest
// needed is the smallest denormal's 24-bit mantissa times 5^149: 112 digits.
class Limbs {
public:
    static constexpr uint32_t base = 1000000000;

    explicit Limbs(uint32_t value) : limb_{value}, count_(1) {}

    // this = this * FACTOR, FACTOR below 2^31, so a limb times it fits 64 bits.
    void multiply(uint32_t factor) {
        uint64_t carry = 0;
        for (int k = 0; k < count_; ++k) {
            uint64_t v = uint64_t{limb_[k]} * factor + carry;
            limb_[k] = static_cast<uint32_t>(v % base);
            carry = v / base;
        }
        for (; carry; carry /= base) limb_[count_++] = static_cast<uint32_t>(carry % base);
    }

    // The number of decimal digits and the first HELD of them (zeros past the number).
    int digits(char (&first)[held_digits]) const {
        char text[18];
        int top = write_limb(limb_[count_ - 1], text, false);
        if (count_ > 1) write_limb(limb_[count_ - 2], text + top, true);
        int available = top + (count_ > 1 ? 9 : 0);
        for (int k = 0; k < held_digits; ++k) first[k] = k < available ? text[k] : '0';
        return top + 9 * (count_ - 1);
    }

private:
    // The decimal digits of LIMB, with leading zeros to nine when PADDED; their count.
    static int write_limb(uint32_t limb, char* out, bool padded) {
        char reversed[9];
        int n = 0;
        do {
            reversed[n++] = static_cast<char>('0' + limb % 10);
            limb /= 10;
        } while (limb);
        while (padded && n < 9) reversed[n++] = '0';
        for (int k = 0; k < n; ++k) out[k] = reversed[n - 1 - k];
        return n;
    }

    uint32_t limb_[13];
    int count_;
};

// The exact decimal value of a finite real, mantissa * 2^exponent: the
// mantissa times 2^exponent, or times 5^-exponent with the point moved left
// by -exponent places, multiplied in the largest steps a limb product holds.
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
    Limbs n(mantissa);
    int fraction_digits = 0;
    for (; exponent >= 30; exponent -= 30) n.multiply(uint32_t{1} << 30);
    if (exponent > 0) n.multiply(uint32_t{1} << exponent);
    constexpr uint32_t five_13 = 1220703125;  // 5^13
    for (; exponent <= -13; exponent += 13, fraction_digits += 13) n.multiply(five_13);
    if (exponent < 0) {
        uint32_t five = 1;
        for (; exponent < 0; ++exponent, ++fraction_digits) five *= 5;
        n.multiply(five);
    }
    d.count = held_digits;
    d.point = n.digits(d.digits) - fraction_digits;
    return d;
}

// Keeps the first KEEP digits, rounded half up on the digit that follows; a
// carry out of the first digit moves the point. KEEP below 0 keeps nothing,
// and a value whose kept digits are all 0 becomes zero.
void round_to(Decimal& d, int keep) {
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    if (d.count <= keep) return;
    bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int k = keep - 1;
        for (; k >= 0 && d.digits[k] == '9'; --k) d.digits[k] = '0';
        if (k >= 0) {
            ++d.digits[k];
        } else {
            d.digits[0] = '1';
            d.count = 1;
            ++d.point;
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    if (d.count == 0) d.point = 0;
}

// Digit K of 0.digits (K from 0), 0 past the digits held.
char digit_at(const Decimal& d, int k) { return k >= 0 && k < d.count ? d.digits[k] : '0'; }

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
    if (dec.count > 0) {
        int places = dec.point + d;  // digits from the first significant one down to 10^-d
        round_to(dec, places < max_significant ? places : max_significant);
    }
    std::string body;  // short enough for the string's own buffer in every field the programs write
    if (std::signbit(value) && dec.count > 0) body += '-';
    for (int k = 0; k < dec.point; ++k) body += digit_at(dec, k);
    body += '.';
    for (int k = 0; k < d; ++k) body += digit_at(dec, dec.point + k);
    return fit(body, w);
}

std::string format_e(float value, int w, int d) {
    if (!std::isfinite(value)) return stars(w);
    Decimal dec = exact_decimal(value);
    round_to(dec, d < max_significant ? d : max_significant);
    std::string body;
    if (std::signbit(value) && dec.count > 0) body += '-';
    body += '.';
    for (int k = 0; k < d; ++k) body += digit_at(dec, k);
    int exponent = dec.count > 0 ? dec.point : 0;
    body += exponent < 0 ? "E-" : "E+";
    int magnitude = exponent < 0 ? -exponent : exponent;
    body += static_cast<char>('0' + magnitude / 10);
    body += static_cast<char>('0' + magnitude % 10);
    return fit(body, w);
}

std::string format_a(std::string_view text, int w) {
    if (w <= 0) return std::string(text);
    std::size_t width = static_cast<std::size_t>(w);
    if (width <= text.size()) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace rec
