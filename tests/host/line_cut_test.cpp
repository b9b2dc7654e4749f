#include "host/line_cut.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Console text streamed to a window of 10 columns: each line keeps what fits,
// counted in glyphs; control codes and escape sequences take no column and
// are kept, so the cursor and colours still move as asked.
TEST(LineCut, KeepsWhatFitsTheWindow) {
    struct Case {
        const char* name;
        std::vector<std::string> writes;
        std::string kept;
    } cases[] = {
        {"long line", {"abcdefghijklm\r\nshort\r\n"}, "abcdefghij\r\nshort\r\n"},
        {"across writes", {"abcdef", "ghijkl", "\r\nx"}, "abcdefghij\r\nx"},
        {"glyphs", {"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90" + std::string(8, '-')}, "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90" + std::string(7, '-')},
        {"glyph past the edge", {"123456789\xE2\x95\x90\xE2\x95\x97"}, "123456789\xE2\x95\x90"},
        {"escapes", {"\x1b[25m0123456789\x1b[0mAB"}, "\x1b[25m0123456789\x1b[0m"},
        {"backspace", {"0123456789\b\bABC"}, "0123456789\b\bAB"},
        {"carriage return", {"0123456789XY\rab"}, "0123456789\rab"},
        {"tab", {"ab\tcdefgh"}, "ab\tcd"},
    };
    for (const Case& c : cases) {
        host::LineCut cut;
        std::string kept;
        for (const std::string& w : c.writes) kept += std::string(cut.fit(w, 10));
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

TEST(LineCut, WideOrUnknownWindowKeepsEverything) {
    const std::string line(120, 'x');
    for (int cols : {0, 80, 200}) {
        host::LineCut cut;
        EXPECT_EQ(cut.fit(line, cols), cols == 80 ? line.substr(0, 80) : line) << cols;
    }
}

// Others moved the cursor to a line start (an echoed Enter, a stop): the
// count starts again there.
TEST(LineCut, StartsAgainAtALineStart) {
    host::LineCut cut;
    EXPECT_EQ(cut.fit("Name? ", 10), "Name? ");
    cut.at_line_start();
    EXPECT_EQ(cut.fit("0123456789ab", 10), "0123456789");
}

}  // namespace
