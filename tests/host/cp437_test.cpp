#include "host/cp437.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

namespace {

struct Translation {
    const char* cp437;
    const char* utf8;
};

// The box characters of the panels, letters and signs from each block of the
// upper half, and text that must pass unchanged.
const Translation translations[] = {
    {"\xC9", "\xE2\x95\x94"},  // double top left
    {"\xCD", "\xE2\x95\x90"},  // double horizontal
    {"\xBB", "\xE2\x95\x97"},  // double top right
    {"\xBA", "\xE2\x95\x91"},  // double vertical
    {"\xC8", "\xE2\x95\x9A"},  // double bottom left
    {"\xBC", "\xE2\x95\x9D"},  // double bottom right
    {"\xDA\xC4\xBF", "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90"},  // single line top
    {"\xB0\xDB", "\xE2\x96\x91\xE2\x96\x88"},                  // shades
    {"\x80", "\xC3\x87"},          // C cedilla, the first
    {"\x9E", "\xE2\x82\xA7"},      // peseta
    {"\xA8", "\xC2\xBF"},          // inverted question mark
    {"\xE1", "\xC3\x9F"},          // sharp s
    {"\xF8", "\xC2\xB0"},          // degree
    {"\xFE", "\xE2\x96\xA0"},      // black square
    {"\xFF", "\xC2\xA0"},          // no-break space, the last
    {"  \xBA AB,c ~", "  \xE2\x95\x91 AB,c ~"},
    {"", ""},
};

TEST(Cp437, TranslatesEveryRow) {
    for (const Translation& t : translations)
        EXPECT_EQ(host::cp437_to_utf8(t.cp437), t.utf8) << "for bytes " << t.cp437;
}

std::string glyph(int byte) {
    char out[3];
    return std::string(out, host::cp437_glyph(static_cast<unsigned char>(byte), out));
}

// A slip in the tables shows as two bytes sharing one glyph. 00h shows blank,
// as the space does.
TEST(Cp437, GlyphsAreDistinct) {
    std::set<std::string> seen;
    for (int b = 0x01; b <= 0xFF; ++b) {
        EXPECT_TRUE(seen.insert(glyph(b)).second) << "byte " << b << " repeats a glyph";
        if (b >= 0x80) {
            EXPECT_EQ(glyph(b), host::cp437_to_utf8(std::string(1, static_cast<char>(b)))) << b;
        }
    }
    EXPECT_EQ(glyph(0x00), " ");
}

// The glyphs of the control bytes, code point by code point.
TEST(Cp437, ControlBytesHaveTheirGlyphs) {
    const char32_t want[33] = {
        0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
        0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
        0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x2302,
    };
    for (int i = 0; i < 33; ++i) {
        int byte = i < 32 ? i : 0x7F;
        std::string utf8 = glyph(byte);
        char32_t cp = 0;
        if (utf8.size() == 1) cp = static_cast<unsigned char>(utf8[0]);
        if (utf8.size() == 2) cp = (utf8[0] & 0x1F) << 6 | (utf8[1] & 0x3F);
        if (utf8.size() == 3) cp = (utf8[0] & 0x0F) << 12 | (utf8[1] & 0x3F) << 6 | (utf8[2] & 0x3F);
        EXPECT_EQ(cp, want[i]) << "byte " << byte;
    }
}

// In console text CR, LF, BS, BEL and TAB act; every other control byte
// shows as its glyph, so a tab or ESC read from a file cannot move the
// cursor or drive the terminal.
TEST(Cp437, ConsoleTextKeepsOnlyTheActingControls) {
    for (int b = 0x00; b < 0x80; ++b) {
        const std::string text = {'a', static_cast<char>(b), 'z'};
        bool acts = b == '\r' || b == '\n' || b == '\b' || b == '\a' || b == '\t';
        bool printable = b >= 0x20 && b < 0x7F;
        std::string want = "a";
        want.append(acts || printable ? std::string(1, static_cast<char>(b)) : glyph(b)).append("z");
        EXPECT_EQ(host::cp437_to_utf8(text), want) << "byte " << b;
    }
    EXPECT_EQ(host::cp437_to_utf8("\x1b[2J\xC9\t|"), "\xE2\x86\x90[2J\xE2\x95\x94\t|");
}

// Every character of the upper half against the C library's own code page 437
// converter, an independent table.
TEST(Cp437, UpperHalfMatchesTheLibraryConverter) {
    iconv_t cd = iconv_open("UTF-8", "CP437");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP437 converter on this system";
    for (int b = 0x80; b <= 0xFF; ++b) {
        char in[1] = {static_cast<char>(b)}, out[8];
        char* in_p = in;
        char* out_p = out;
        std::size_t in_left = 1, out_left = sizeof out;
        ASSERT_NE(iconv(cd, &in_p, &in_left, &out_p, &out_left), static_cast<std::size_t>(-1)) << b;
        EXPECT_EQ(host::cp437_to_utf8(std::string(1, in[0])), std::string(out, out_p)) << "byte " << b;
    }
    iconv_close(cd);
}

}  // namespace
