#include "host/text_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/console_io.hpp"
#include "host/cp437.hpp"
#include "tests/host/window_emulator.hpp"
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

// What the window should show of model row ROW: its glyphs, cut at COLS,
// trailing blanks dropped.
std::string view_row(const TextScreen& screen, int row, int cols) {
    std::string text;
    for (int col = 1; col <= std::min(cols, TextScreen::cols); ++col) {
        char glyph[3];
        text.append(glyph, host::cp437_glyph(screen.cell(row, col).ch, glyph));
    }
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// The window of ROWS x COLS after BYTES, row by row against the view of the
// model whose first row is TOP, and the cursor in its place.
void expect_window_shows(const std::string& bytes, const TextScreen& screen, int rows, int cols, int top) {
    terminal_test::WindowEmulator window(rows, cols);
    window.feed(bytes);
    for (int row = 1; row <= rows; ++row) {
        int model_row = top + row - 1;
        std::string want = model_row <= TextScreen::rows ? view_row(screen, model_row, cols) : "";
        EXPECT_EQ(window.row(row), want) << "window row " << row;
    }
    EXPECT_EQ(window.cursor_row(), screen.cursor_row() - top + 1);
    EXPECT_EQ(window.cursor_col(), std::min(screen.cursor_col(), cols));
}

// A panel in colours, as the programs draw one, and console lines below it.
void draw_panel(TextScreen& screen, int first_row, int last_row) {
    screen.set_background(1);
    screen.set_text_colour(14);
    for (int row = first_row; row <= last_row; ++row) {
        screen.set_text_position(static_cast<int16_t>(row), 10);
        screen.out_text(row == first_row ? "\xC9" + std::string(58, '\xCD') + "\xBB"
                                         : "\xBA panel row " + std::to_string(row) + std::string(45, ' ') + "\xBA");
    }
}

// The panel operations before the first one that draws leave the window to
// the console's stream; from the first drawing on, the window shows the
// model whole, console text included, glyphs in their colours.
TEST_F(ScreenOnTerminal, WindowShowsTheModelOnceTheScreenIsTaken) {
    TextScreen screen(&console);
    screen.set_background(1);
    screen.set_text_position(3, 3);
    EXPECT_EQ(console.out, "");
    EXPECT_FALSE(screen.takes_console_text());

    screen.clear_screen(0);
    EXPECT_TRUE(screen.takes_console_text());
    draw_panel(screen, 6, 12);
    screen.console_text("\r\n\r\nPress ENTER to continue \xE2\x95\x94");
    EXPECT_EQ(view_row(screen, 14, 80), "Press ENTER to continue \xE2\x95\x94");
    expect_window_shows(console.out, screen, 25, 80, 1);

    terminal_test::WindowEmulator window(25, 80);
    window.feed(console.out);
    EXPECT_EQ(window.colours(6, 10), "0;93;44");  // the panel's yellow on blue
    EXPECT_EQ(window.colours(14, 1), "0;37;44");  // console text keeps the cleared cells' colours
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
    console.out.clear();
    TextScreen screen(&console);
    screen.out_text("x");  // light grey on black: the terminal's own colours
    EXPECT_EQ(console.out.find("\x1b[0;"), std::string::npos) << console.out;
}

// A cell holds a byte, not a control code: every byte below 20h, and 7Fh,
// reaches the terminal as its glyph, so a data line cannot move the cursor
// or clear the terminal.
TEST_F(ScreenOnTerminal, ControlBytesShowAsGlyphs) {
    TextScreen screen(&console);
    std::string bytes;
    for (int b = 0; b < 0x20; ++b) bytes += static_cast<char>(b);
    bytes += "\x7f\x1b[2J";
    screen.set_text_position(3, 1);
    screen.out_text(bytes);
    for (int col = 1; col <= 33; ++col)
        EXPECT_EQ(screen.cell(3, col).ch, static_cast<unsigned char>(bytes[static_cast<std::size_t>(col - 1)]));
    EXPECT_EQ(console.out.find_first_of(std::string("\0\a\b\t\n\v\f\r\x7f", 9)), std::string::npos);
    expect_window_shows(console.out, screen, 25, 80, 1);
}

// A window smaller than the screen shows each row cut at its right edge and
// the rows that hold the cursor: the view moves only as far as the cursor
// takes it.
TEST_F(ScreenOnTerminal, SmallWindowShowsTheRowsThatHoldTheCursorCutAtItsEdge) {
    TextScreen screen(&console);
    screen.window_changed(15, 40, false);
    screen.clear_screen(0);
    draw_panel(screen, 6, 20);  // the cursor ends on row 20
    expect_window_shows(console.out, screen, 15, 40, 6);

    screen.set_text_position(4, 1);
    screen.console_text("up here");
    expect_window_shows(console.out, screen, 15, 40, 4);

    screen.set_text_position(25, 1);
    screen.console_text("\r\nscrolled");  // the last row: the screen scrolls
    EXPECT_EQ(view_row(screen, 25, 80), "scrolled");
    expect_window_shows(console.out, screen, 15, 40, 11);
}

// After a window change the window is drawn whole from the model: what it
// showed before, beyond the screen too, is gone.
TEST_F(ScreenOnTerminal, WindowChangeDrawsTheWholeView) {
    TextScreen screen(&console);
    screen.clear_screen(0);
    draw_panel(screen, 6, 20);
    screen.console_text("\r\nPress ENTER to continue:");
    struct Size {
        int rows, cols, top;
    } sizes[] = {{20, 60, 2}, {30, 100, 1}, {25, 80, 1}};
    for (const Size& size : sizes) {
        console.out = std::string(size.rows * size.cols, '#');  // what the window held
        screen.window_changed(size.rows, size.cols, true);
        expect_window_shows(console.out, screen, size.rows, size.cols, size.top);
    }
    console.out.clear();
    screen.window_changed(20, 60, false);  // a started program has the terminal: nothing drawn
    EXPECT_EQ(console.out, "");
    screen.console_text("");  // what the window shows is not known: the next drawing is whole
    expect_window_shows(console.out, screen, 20, 60, 2);
}

// A line typed at a prompt is echoed by the terminal itself; the model
// takes it too, and the window is drawn again from the model.
TEST_F(ScreenOnTerminal, TypedLineJoinsTheModel) {
    TextScreen screen(&console);
    screen.window_changed(25, 40, false);
    screen.clear_screen(0);
    screen.console_text("\r\nUNIT 8? ");
    std::string typed = "a-name-longer-than-the-window-is-wide.dat";
    console.out += typed + "\r\n";  // the terminal's echo, wrapped at its edge
    screen.line_typed(typed);
    EXPECT_EQ(screen.row_text(2).substr(0, 8 + typed.size()), "UNIT 8? " + typed);
    EXPECT_EQ(screen.cursor_row(), 3);
    expect_window_shows(console.out, screen, 25, 40, 1);
}

// The PC's teletype rules, in the model alone: CR, LF, BS, BEL and TAB act;
// every other character, glyph forms of control codes included, is written
// into its cell with the cell's colours kept, wrapping after the last
// column and scrolling on the last row.
TEST(ConsoleText, TeletypeRulesMoveTheCursor) {
    TextScreen screen;
    screen.set_background(1);
    screen.set_text_colour(14);
    screen.clear_screen(0);
    screen.set_text_position(3, 1);
    screen.console_text("ab\tc\bd\a");
    EXPECT_EQ(screen.row_text(3).substr(0, 10), "ab      d ");
    EXPECT_EQ(screen.cell(3, 1).attr, 0x1E);
    EXPECT_EQ(screen.cursor_col(), 10);

    screen.console_text("\r\n" + host::cp437_to_utf8("\xC9\x0E\x0C\x7F") + "\xFF");  // a stray byte stands for itself
    EXPECT_EQ(screen.row_text(4).substr(0, 6), "\xC9\x0E\x0C\x7F\xFF ");

    screen.console_text("\r\n\f\b \rnew page");  // a page start: the form feed blanked again
    EXPECT_EQ(screen.row_text(5).substr(0, 9), "new page ");

    screen.set_text_position(1, 1);
    screen.console_text("top");
    screen.set_text_position(25, 79);
    screen.console_text("xyz");  // wraps after column 80, then scrolls
    EXPECT_EQ(screen.row_text(24).substr(78), "xy");
    EXPECT_EQ(screen.row_text(25).substr(0, 2), "z ");
    EXPECT_EQ(screen.row_text(1).substr(0, 3), "   ");
    EXPECT_EQ(screen.cell(25, 2).attr, 0x07);  // the new row in the start colours
    EXPECT_EQ(screen.cursor_row(), 25);
    EXPECT_EQ(screen.cursor_col(), 2);

    screen.set_text_position(10, 78);
    screen.out_text("ABCDE");  // the text position runs past the edge
    screen.console_text("q");
    EXPECT_EQ(screen.cell(11, 1).ch, 'q');
}

}  // namespace
