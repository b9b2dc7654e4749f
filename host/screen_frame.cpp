#include "host/screen_frame.hpp"

#include <cstring>

#include "host/cp437.hpp"

namespace host {
namespace {

// ANSI colour number of each of the eight base PC colours (black, blue, green,
// cyan, red, magenta, brown, light grey); the bright eight follow them.
constexpr int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::size_t put_decimal(char* out, int n) {
    char digits[12];
    std::size_t count = 0;
    do digits[count++] = static_cast<char>('0' + n % 10); while ((n /= 10) > 0);
    for (std::size_t i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
    return count;
}

}  // namespace

std::size_t attribute_escape(unsigned char attr, char out[16]) noexcept {
    if (attr == plain_attribute) {
        std::memcpy(out, "\x1b[0m", 4);
        return 4;
    }
    int fg = attr & 0x0F, bg = attr >> 4;
    std::size_t n = 0;
    std::memcpy(out, "\x1b[0;", 4);
    n += 4;
    n += put_decimal(out + n, (fg < 8 ? 30 : 90) + ansi_of_pc[fg & 7]);
    out[n++] = ';';
    n += put_decimal(out + n, (bg < 8 ? 40 : 100) + ansi_of_pc[bg & 7]);
    out[n++] = 'm';
    return n;
}

void ScreenFrame::cell(int row, int col, unsigned char ch, unsigned char attr) {
    if (row != row_ || col != col_) move(row, col);
    if (attr != attr_) {
        char sgr[16];
        put({sgr, attribute_escape(attr, sgr)});
    }
    char glyph[3];
    put({glyph, cp437_glyph(ch, glyph)});
    row_ = row;
    col_ = col < cols_ ? col + 1 : 0;
    attr_ = attr;
}

void ScreenFrame::plain() {
    if (attr_ != plain_attribute) put("\x1b[0m");
    attr_ = plain_attribute;
}

void ScreenFrame::erase(std::string_view escape) {
    plain();
    put(escape);
}

void ScreenFrame::move(int row, int col) {
    put("\x1b[");
    put_number(row);
    put(";");
    put_number(col);
    put("H");
    row_ = row;
    col_ = col;
}

void ScreenFrame::finish() {
    send_held();
    row_ = col_ = 0;
    attr_ = -1;
}

void ScreenFrame::put(std::string_view bytes) {
    if (size_ + bytes.size() > sizeof held_) send_held();
    if (bytes.size() > sizeof held_) {
        sink_.send(bytes);
        return;
    }
    std::memcpy(held_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void ScreenFrame::put_number(int n) {
    char digits[12];
    put({digits, put_decimal(digits, n < 0 ? 0 : n)});
}

void ScreenFrame::send_held() {
    if (size_ > 0) sink_.send({held_, size_});
    size_ = 0;
}

}  // namespace host
