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
    {"  \xBA AB,c ~\x7F", "  \xE2\x95\x91 AB,c ~\x7F"},
    {"", ""},
};

TEST(Cp437, TranslatesEveryRow) {
    for (const Translation& t : translations)
        EXPECT_EQ(host::cp437_to_utf8(t.cp437), t.utf8) << "for bytes " << t.cp437;
}

// A slip in the table shows as two bytes sharing one character.
TEST(Cp437, UpperHalfCharactersAreDistinct) {
    std::set<std::string> seen;
    for (int b = 0x80; b <= 0xFF; ++b) {
        std::string utf8 = host::cp437_to_utf8(std::string(1, static_cast<char>(b)));
        EXPECT_GE(utf8.size(), 2u) << b;
        EXPECT_TRUE(seen.insert(utf8).second) << "byte " << b << " repeats a character";
    }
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
