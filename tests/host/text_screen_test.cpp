#include "host/text_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "host/console_io.hpp"
#include "host/cp437.hpp"
#include "tests/support/test_support.hpp"

using host::TextScreen;

namespace {

// A console that claims a terminal, to see what the screen sends there.
class TerminalConsole : public host::ScriptedConsole {
public:
    bool out_is_terminal() const override { return true; }
};

// A terminal that takes escape sequences, whatever TERM the tests run with.
class ScreenOnTerminal : public ::testing::Test {
protected:
    suite_test::ScopedEnv term{"TERM", "xterm"};
    TerminalConsole console;
};

// The bytes of terminal output without its escape sequences (CSI sequences
// and the two-byte ESC 7 and ESC 8): what the terminal shows as text.
std::string shown_text(const std::string& out) {
    std::string text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\x1b') {
            text += out[i];
        } else if (i + 1 < out.size() && out[i + 1] == '[') {
            i += 2;
            while (i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7E)) ++i;
        } else {
            ++i;
        }
    }
    return text;
}

// Colours as a panel program sets them: background 1 (blue), text 14 (yellow).
class PanelScreen : public ::testing::Test {
protected:
    TextScreen screen;
    void SetUp() override {
        screen.clear_screen(0);
        screen.set_background(1);
        screen.set_text_colour(14);
    }
};

TEST_F(PanelScreen, BlankLinePaintsItsCellsInTheBackground) {
    screen.set_text_position(6, 10);
    screen.out_text(std::string(43, ' '));
    for (int col = 1; col <= TextScreen::cols; ++col) {
        const host::Cell& c = screen.cell(6, col);
        EXPECT_EQ(c.ch, ' ');
        bool painted = col >= 10 && col < 10 + 43;
        EXPECT_EQ(c.attr, painted ? 0x1E : 0x07) << "column " << col;
    }
}

TEST_F(PanelScreen, SettingColoursRepaintsNothing) {
    screen.set_text_position(8, 10);
    screen.out_text("\xC9\xCD\xBB");
    EXPECT_EQ(screen.set_background(4), 1);
    EXPECT_EQ(screen.set_text_colour(15), 14);
    for (int col = 10; col <= 12; ++col) EXPECT_EQ(screen.cell(8, col).attr, 0x1E);
    EXPECT_EQ(screen.cell(1, 1).attr, 0x07);
    screen.out_text("A");  // the position moved past the earlier text
    EXPECT_EQ(screen.cell(8, 13).ch, 'A');
    EXPECT_EQ(screen.cell(8, 13).attr, 0x4F);
}

TEST_F(PanelScreen, TextIsWrittenCharacterByCharacterAlongTheRow) {
    screen.set_text_position(19, 10);
    screen.out_text("Press ENTER to continue:");
    EXPECT_EQ(screen.row_text(19),
              std::string(9, ' ') + "Press ENTER to continue:" + std::string(47, ' '));
}

TEST_F(PanelScreen, TextOffTheScreenIsDropped) {
    screen.set_text_position(3, 78);
    screen.out_text("ABCDE");
    EXPECT_EQ(screen.row_text(3).substr(77), "ABC");
    EXPECT_EQ(screen.cell(4, 1).ch, ' ');  // no wrap to the next row
    for (int row : {0, 26, -3}) {
        screen.set_text_position(static_cast<int16_t>(row), 1);
        screen.out_text("XYZ");
    }
    for (int row = 1; row <= TextScreen::rows; ++row)
        EXPECT_EQ(screen.row_text(row).find('X'), std::string::npos) << row;
    screen.set_text_position(5, -1);  // starts left of the screen: only what lands on it
    screen.out_text("ABCD");
    EXPECT_EQ(screen.row_text(5).substr(0, 3), "CD ");
}

TEST_F(PanelScreen, ClearUsesTheCurrentColours) {
    screen.clear_screen(0);
    for (int row : {1, 13, 25})
        for (int col : {1, 40, 80}) {
            EXPECT_EQ(screen.cell(row, col).ch, ' ');
            EXPECT_EQ(screen.cell(row, col).attr, 0x1E);
        }
}

TEST_F(PanelScreen, RestoreReturnsToTheStartState) {
    screen.set_text_position(10, 10);
    screen.out_text("INTERPOLATION");
    screen.hide_cursor(0);
    EXPECT_TRUE(screen.cursor_hidden());
    screen.restore_start_mode(-1);
    EXPECT_FALSE(screen.cursor_hidden());
    EXPECT_EQ(screen.restore_count(), 1);
    EXPECT_EQ(screen.row_text(10), std::string(80, ' '));
    EXPECT_EQ(screen.cell(10, 10).attr, 0x07);
    screen.out_text("A");  // start colours, top left
    EXPECT_EQ(screen.cell(1, 1).ch, 'A');
    EXPECT_EQ(screen.cell(1, 1).attr, 0x07);
}

TEST_F(ScreenOnTerminal, NothingIsSentWithoutATerminalOrToADumbOne) {
    suite_test::ScopedEnv dumb("TERM", "dumb");
    TextScreen on_dumb(&console);
    on_dumb.clear_screen(0);
    on_dumb.hide_cursor(0);
    on_dumb.out_text("text");
    EXPECT_EQ(on_dumb.row_text(1).substr(0, 4), "text");
    on_dumb.restore_start_mode(-1);
    EXPECT_EQ(console.out, "");
}

TEST(TextScreenTerminal, NothingIsSentWithoutATerminal) {
    host::ScriptedConsole console;
    TextScreen screen(&console);
    screen.clear_screen(0);
    screen.hide_cursor(0);
    screen.out_text("text");
    screen.restore_start_mode(-1);
    EXPECT_EQ(console.out, "");
}

TEST_F(ScreenOnTerminal, RendersPositionColoursAndUtf8) {
    TextScreen screen(&console);
    screen.set_background(1);   // blue: ANSI 44
    screen.set_text_colour(14); // yellow: ANSI bright 93
    screen.set_text_position(8, 10);
    screen.out_text("\xC9\xCD");
    EXPECT_EQ(console.out, "\x1b[8;10H\x1b[0;93;44m\xE2\x95\x94\xE2\x95\x90\x1b[0m");

    console.out.clear();
    screen.set_background(6);   // brown: ANSI 43
    screen.set_text_colour(7);  // light grey: ANSI 37
    screen.set_text_position(25, 80);
    screen.out_text("ab");      // only the last cell is on the screen
    EXPECT_EQ(console.out, "\x1b[25;80H\x1b[0;37;43ma\x1b[0m");

    console.out.clear();
    screen.hide_cursor(0);
    screen.restore_start_mode(-1);
    EXPECT_EQ(console.out, "\x1b[?25l\x1b[0m\x1b[2J\x1b[H\x1b[?25h");
}

TEST_F(ScreenOnTerminal, PcColoursMapToAnsi) {
    // black, blue, green, cyan, red, magenta, brown, light grey, then the bright ones
    const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int pc = 0; pc < 16; ++pc) {
        console.out.clear();
        TextScreen screen(&console);
        screen.set_background(pc);
        screen.set_text_colour(static_cast<int16_t>(pc));
        screen.out_text("x");
        int fg = foreground[pc], bg = fg + 10;
        std::string want = "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
        EXPECT_NE(console.out.find(want), std::string::npos) << "PC colour " << pc << ": " << console.out;
    }
}

// A cell holds a byte, not a control code: every byte below 20h, and 7Fh,
// reaches the terminal as its glyph, so a data line cannot move the cursor
// or clear the terminal.
TEST_F(ScreenOnTerminal, ControlBytesShowAsGlyphs) {
    TextScreen screen(&console);
    std::string bytes;
    for (int b = 0; b < 0x20; ++b) bytes += static_cast<char>(b);
    bytes += '\x7f';
    screen.set_text_position(3, 1);
    screen.out_text(bytes);
    for (int col = 1; col <= 33; ++col)
        EXPECT_EQ(screen.cell(3, col).ch, static_cast<unsigned char>(bytes[static_cast<std::size_t>(col - 1)]));
    std::string glyphs;
    for (char b : bytes) {
        char out[3];
        glyphs.append(out, host::cp437_glyph(static_cast<unsigned char>(b), out));
    }
    EXPECT_EQ(shown_text(console.out), glyphs);
    EXPECT_EQ(console.out.find_first_of(std::string("\0\a\b\t\n\v\f\r\x7f", 9)), std::string::npos);

    console.out.clear();
    screen.set_text_position(4, 1);
    screen.out_text("\x1b[2J");  // ESC shows as a left arrow, the rest as text
    EXPECT_EQ(console.out, "\x1b[4;1H\x1b[0;37;40m\xE2\x86\x90[2J\x1b[0m");
}

// In a window of 20 x 60 nothing beyond its last row or column is sent, so
// nothing wraps or scrolls; the model keeps the whole line.
TEST_F(ScreenOnTerminal, SmallWindowClipsAtItsEdges) {
    TextScreen screen(&console);
    screen.resize(20, 60);
    struct Case {
        int row, col;
        std::string text;
        std::string shown;
    } cases[] = {
        {20, 10, std::string(64, 'q'), std::string(51, 'q')},
        {5, 58, "abcdef", "abc"},
        {21, 1, "below", ""},
        {5, 61, "right", ""},
    };
    for (const Case& c : cases) {
        console.out.clear();
        screen.set_text_position(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col));
        screen.out_text(c.text);
        EXPECT_EQ(shown_text(console.out), c.shown) << c.row << "," << c.col;
        EXPECT_EQ(screen.row_text(c.row).substr(static_cast<std::size_t>(c.col - 1), c.text.size()),
                  c.text.substr(0, static_cast<std::size_t>(std::max(0, 81 - c.col))));
    }
}

// After a window change the rows that hold something are drawn again from
// the model, clipped to the new size, between a save and a restore of the
// cursor; rows of plain blanks are left to whatever console lines the
// window shows there.
TEST_F(ScreenOnTerminal, RedrawPaintsTheRowsThatHoldSomething) {
    TextScreen screen(&console);
    screen.resize(20, 60);
    screen.clear_screen(0);
    screen.set_background(1);
    screen.set_text_position(2, 70);
    screen.out_text("EDGE");
    screen.set_text_position(22, 1);
    screen.out_text("low");
    console.out.clear();

    screen.resize(25, 80);
    screen.redraw();
    ASSERT_GE(console.out.size(), 4u);
    EXPECT_EQ(console.out.substr(0, 2), "\x1b" "7");
    EXPECT_EQ(console.out.substr(console.out.size() - 2), "\x1b" "8");
    EXPECT_NE(console.out.find("\x1b[2;1H"), std::string::npos);
    EXPECT_NE(console.out.find("\x1b[22;1H"), std::string::npos);
    EXPECT_EQ(console.out.find("\x1b[1;1H"), std::string::npos);  // a row of plain blanks
    EXPECT_EQ(shown_text(console.out), std::string(69, ' ') + "EDGE" + std::string(7, ' ') + "low" +
                                           std::string(77, ' '));

    console.out.clear();
    screen.resize(20, 60);
    screen.redraw();
    EXPECT_EQ(shown_text(console.out), std::string(60, ' '));  // row 2 clipped, row 22 below the window
}

}  // namespace
