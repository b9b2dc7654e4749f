#include "common/field_write.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace rec {

namespace {

constexpr int max_significant = 7;
constexpr int held_digits = max_significant + 1;  // the digits used and the one that rounds them

// The first digits of a real's exact decimal value, value = 0.digits x
// 10^point with the first digit not 0. COUNT digits are held: the eight of
// the expansion (the seven a field may use and the one that rounds them), or
// after rounding the digits kept, every later one 0. Zero holds no digit.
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

    constexpr explicit Limbs(uint32_t value = 0) : limb_{value}, count_(1) {}

    // this = this * FACTOR; a limb times a 32-bit factor, plus the carry, fits 64 bits.
    constexpr void multiply(uint32_t factor) {
        uint64_t carry = 0;
        for (int k = 0; k < count_; ++k) {
            uint64_t v = uint64_t{limb_[k]} * factor + carry;
            limb_[k] = static_cast<uint32_t>(v % base);
            carry = v / base;
        }
        for (; carry; carry /= base) limb_[count_++] = static_cast<uint32_t>(carry % base);
    }

    // The number of its decimal digits; FIRST gets the first of them (zeros past the number).
    int digits(char (&first)[held_digits]) const {
        char text[18];
        write_nine(limb_[count_ - 1], text);
        if (count_ > 1)
            write_nine(limb_[count_ - 2], text + 9);
        else
            std::memset(text + 9, '0', 9);
        int zeros = 0;
        while (text[zeros] == '0') ++zeros;  // the top limb is not 0
        std::memcpy(first, text + zeros, held_digits);
        return 9 - zeros + 9 * (count_ - 1);
    }

private:
    // The nine decimal digits of LIMB, leading zeros included, two at a time.
    static void write_nine(uint32_t limb, char* out) {
        static constexpr char pairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        for (int k = 7; k > 0; k -= 2, limb /= 100) std::memcpy(out + k, pairs + 2 * (limb % 100), 2);
        out[0] = static_cast<char>('0' + limb);
    }

    uint32_t limb_[13] = {};
    int count_;
};

// FACTOR^0 .. FACTOR^(N-1), built when the program is compiled.
template <uint32_t factor, int n>
constexpr std::array<Limbs, n> powers() {
    std::array<Limbs, n> p;
    p[0] = Limbs(1);
    for (int k = 1; k < n; ++k) {
        p[k] = p[k - 1];
        p[k].multiply(factor);
    }
    return p;
}

// A real is a 24-bit mantissa times 2^-149 .. 2^104.
constexpr std::array<Limbs, 150> powers_of_5 = powers<5, 150>();
constexpr std::array<Limbs, 105> powers_of_2 = powers<2, 105>();

// The exact decimal value of a finite real, mantissa * 2^exponent: the
// mantissa times 2^exponent, or times 5^-exponent with the point moved left
// by -exponent places.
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
    Limbs n = exponent >= 0 ? powers_of_2[static_cast<std::size_t>(exponent)]
                            : powers_of_5[static_cast<std::size_t>(-exponent)];
    n.multiply(mantissa);
    d.count = held_digits;
    d.point = n.digits(d.digits) - (exponent < 0 ? -exponent : 0);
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

}  // namespace

std::string format_i(int32_t value, int w) {
    char text[12];
    const int length = static_cast<int>(std::to_chars(text, text + sizeof text, value).ptr - text);
    if (length > w) return stars(w);
    std::string field(static_cast<std::size_t>(w), ' ');
    std::memcpy(field.data() + (w - length), text, static_cast<std::size_t>(length));
    return field;
}

std::string format_f(float value, int w, int d) {
    if (!std::isfinite(value)) return stars(w);
    Decimal dec = exact_decimal(value);
    if (dec.count > 0) {
        int places = dec.point + d;  // digits from the first significant one down to 10^-d
        round_to(dec, places < max_significant ? places : max_significant);
    }
    const bool minus = std::signbit(value) && dec.count > 0;
    const int integer_digits = dec.point > 0 ? dec.point : 0;
    const int length = minus + integer_digits + 1 + d;
    if (length > w) return stars(w);
    std::string field(static_cast<std::size_t>(w), ' ');
    char* p = field.data() + (w - length);
    if (minus) *p++ = '-';
    for (int k = 0; k < integer_digits; ++k) *p++ = digit_at(dec, k);
    *p++ = '.';
    for (int k = 0; k < d; ++k) *p++ = digit_at(dec, dec.point + k);
    return field;
}

std::string format_e(float value, int w, int d) {
    if (!std::isfinite(value)) return stars(w);
    Decimal dec = exact_decimal(value);
    round_to(dec, d < max_significant ? d : max_significant);
    const bool minus = std::signbit(value) && dec.count > 0;
    const int length = minus + 1 + d + 4;
    if (length > w) return stars(w);
    std::string field(static_cast<std::size_t>(w), ' ');
    char* p = field.data() + (w - length);
    if (minus) *p++ = '-';
    *p++ = '.';
    for (int k = 0; k < d; ++k) *p++ = digit_at(dec, k);
    const int exponent = dec.count > 0 ? dec.point : 0;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    *p++ = static_cast<char>('0' + magnitude / 10);
    *p = static_cast<char>('0' + magnitude % 10);
    return field;
}

std::string format_a(std::string_view text, int w) {
    if (w <= 0) return std::string(text);
    std::size_t width = static_cast<std::size_t>(w);
    if (width <= text.size()) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace rec
