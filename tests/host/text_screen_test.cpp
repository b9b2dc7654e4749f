#include "host/text_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "host/console_io.hpp"

using host::TextScreen;

namespace {

// A console that claims a terminal, to see what the screen sends there.
class TerminalConsole : public host::ScriptedConsole {
public:
    bool out_is_terminal() const override { return true; }
};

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

TEST(TextScreenTerminal, NothingIsSentWithoutATerminal) {
    host::ScriptedConsole console;
    TextScreen screen(&console);
    screen.clear_screen(0);
    screen.hide_cursor(0);
    screen.out_text("text");
    screen.restore_start_mode(-1);
    EXPECT_EQ(console.out, "");
}

TEST(TextScreenTerminal, RendersPositionColoursAndUtf8) {
    TerminalConsole console;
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

TEST(TextScreenTerminal, PcColoursMapToAnsi) {
    // black, blue, green, cyan, red, magenta, brown, light grey, then the bright ones
    const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int pc = 0; pc < 16; ++pc) {
        TerminalConsole console;
        TextScreen screen(&console);
        screen.set_background(pc);
        screen.set_text_colour(static_cast<int16_t>(pc));
        screen.out_text("x");
        int fg = foreground[pc], bg = fg + 10;
        std::string want = "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
        EXPECT_NE(console.out.find(want), std::string::npos) << "PC colour " << pc << ": " << console.out;
    }
}

}  // namespace
