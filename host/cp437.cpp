#include "host/cp437.hpp"

#include <array>
#include <cstdint>

namespace host {
namespace {

// Unicode code points of the glyphs of the control bytes 00h to 1Fh.
constexpr std::array<uint16_t, 32> control_glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr uint16_t delete_glyph = 0x2302;  // 7Fh, the house

// Unicode code points of the code page 437 characters 128 to 255.
constexpr std::array<uint16_t, 128> upper_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

uint16_t code_point(unsigned char byte) {
    if (byte < 0x20) return control_glyphs[byte];
    if (byte == 0x7F) return delete_glyph;
    if (byte >= 0x80) return upper_half[byte - 0x80];
    return byte;
}

// Every code point of the tables lies below 0x10000: one to three UTF-8 bytes.
std::size_t encode_utf8(uint16_t cp, char out[3]) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
}

// The control codes that act in console text as they do on a PC.
bool acts_in_console_text(unsigned char byte) {
    return byte == '\r' || byte == '\n' || byte == '\b' || byte == '\a' || byte == '\t';
}

bool passes_unchanged(unsigned char byte) {
    return (byte >= 0x20 && byte < 0x7F) || acts_in_console_text(byte);
}

// The byte whose glyph is CP (at least 80h), or -1.
int byte_of_glyph(uint32_t cp) {
    for (int b = 0; b < 256; ++b)
        if (code_point(static_cast<unsigned char>(b)) == cp) return b;
    return -1;
}

// The code point of the two- or three-byte UTF-8 form at the start of TEXT,
// its length in LENGTH; 0 when TEXT starts with no such form.
uint32_t decode_utf8(std::string_view text, std::size_t& length) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    auto continues = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    if ((byte(0) & 0xE0) == 0xC0 && continues(1)) {
        length = 2;
        return (uint32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    }
    if ((byte(0) & 0xF0) == 0xE0 && continues(1) && continues(2)) {
        length = 3;
        return (uint32_t(byte(0) & 0x0F) << 12) | (uint32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    }
    return 0;
}

}  // namespace

ConsoleChar read_console_char(std::string_view text, std::size_t& length) noexcept {
    auto first = static_cast<unsigned char>(text[0]);
    length = 1;
    if (first < 0x80) return {first, acts_in_console_text(first)};
    std::size_t form = 0;
    uint32_t cp = decode_utf8(text, form);
    int b = cp >= 0x80 ? byte_of_glyph(cp) : -1;
    if (b < 0) return {first, false};
    length = form;
    return {static_cast<unsigned char>(b), false};
}

std::size_t cp437_glyph(unsigned char byte, char out[3]) noexcept { return encode_utf8(code_point(byte), out); }

// Console lines are mostly plain ASCII: those are appended as they are.
void append_cp437_as_utf8(std::string& out, std::string_view bytes) {
    std::size_t plain = 0;
    while (plain < bytes.size() && passes_unchanged(static_cast<unsigned char>(bytes[plain]))) ++plain;
    out.append(bytes.substr(0, plain));
    for (char c : bytes.substr(plain)) {
        auto b = static_cast<unsigned char>(c);
        if (passes_unchanged(b)) {
            out += c;
        } else {
            char glyph[3];
            out.append(glyph, cp437_glyph(b, glyph));
        }
    }
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    append_cp437_as_utf8(out, bytes);
    return out;
}

}  // namespace host
