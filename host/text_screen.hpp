// The 25 x 80 text screen that the panels are drawn on.
//
// Programs write into a model of character cells (code page 437 character and
// PC attribute) with one cursor, as on a PC: the text position of the panel
// operations and the place where console text goes on. Tests read the cells
// directly.
//
// When a renderer is attached (standard output is a terminal that takes
// escape sequences) and the program has taken the screen (its first panel
// operation: clearing it, the start mode, the cursor hidden, text written),
// the model is the one truth for the window: console text is written into it
// too, by the PC's teletype rules, and the window always shows a view of it,
// every cell as its code page 437 glyph. A window smaller than the screen
// shows each row cut at its right edge and the rows that hold the cursor.
// Before the screen is taken, console text streams into the terminal's own
// lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/terminal.hpp"

namespace host {

class ConsoleIO;
class FrameSink;
class ScreenFrame;

struct Cell {
    unsigned char ch = ' ';
    unsigned char attr = 0x07;  // high nibble background, low nibble foreground
};

class TextScreen final : public ShownScreen {
public:
    static constexpr int rows = 25;
    static constexpr int cols = 80;

    // With a console whose output shows the screen (shows_screen) it is
    // rendered there, in the window size of the terminal hold.
    explicit TextScreen(ConsoleIO* terminal = nullptr);
    ~TextScreen();
    // A copy holds the cells and state of OTHER and is drawn nowhere: a
    // snapshot of the screen.
    TextScreen(const TextScreen& other) : model_(other.model_), terminal_(nullptr) {}
    TextScreen& operator=(const TextScreen& other);

    void clear_screen(int32_t code);              // code 0: whole screen blank in the current colours
    void restore_start_mode(int32_t code);        // code -1: back to the start-up mode, screen cleared
    void hide_cursor(int32_t code);               // code 0
    int32_t set_background(int32_t colour);       // returns the previous background
    int16_t set_text_colour(int16_t colour);      // returns the previous text colour
    void set_text_position(int16_t row, int16_t col);  // 1-based
    void out_text(std::string_view text);         // writes along the row; cells past the edge are dropped

    // Console text at the cursor by the teletype rules: CR, LF, BS, BEL and
    // TAB act; every other character is written into the cursor's cell, its
    // colours kept, and the cursor moves on, to the next row after the last
    // column; a line feed on the last row scrolls the screen up.
    void console_text(std::string_view text) override;
    void line_typed(std::string_view line) override;
    bool takes_console_text() const noexcept override { return terminal_ && taken_; }

    const Cell& cell(int row, int col) const;     // 1-based
    std::string row_text(int row) const;          // the 80 characters of a row
    int cursor_row() const { return model_.row; }
    int cursor_col() const { return model_.col; }
    bool cursor_hidden() const { return model_.cursor_hidden; }
    int restore_count() const { return model_.restores; }

    // From the terminal hold's signal handlers, sent straight to the terminal.
    void window_changed(int window_rows, int window_cols, bool draw) noexcept override;
    void terminal_lent() noexcept override;

private:
    struct Model {
        std::array<Cell, rows * cols> cells{};
        int32_t background = 0;
        int16_t text_colour = 7;
        int row = 1, col = 1;
        bool cursor_hidden = false;
        int restores = 0;
    };

    unsigned char attribute() const;
    // The window is WINDOW_ROWS x WINDOW_COLS (0: unknown, the screen's size).
    void resize(int window_rows, int window_cols);
    Cell& at(int row, int col) { return model_.cells[(row - 1) * cols + (col - 1)]; }
    void teletype(std::string_view text);
    void put_char(unsigned char ch);
    void act(unsigned char control);
    void line_feed();
    void take();
    int view_top() const;
    void refresh();
    void paint_whole(FrameSink& sink, int top);
    void paint_changes(FrameSink& sink);
    void finish_paint(ScreenFrame& frame);

    Model model_;
    ConsoleIO* terminal_;
    bool taken_ = false;       // the window shows the model (not since a started program had it)
    bool bell_ = false;        // a BEL waits to be sent
    // What the window shows: rows top_ .. top_ + view_rows_ - 1 of the model,
    // cut at view_cols_, as shown_ holds them; nothing known unless known_.
    int window_rows_ = rows, window_cols_ = cols;
    int view_rows_ = rows, view_cols_ = cols;
    int top_ = 1;
    bool known_ = false;
    bool shown_hidden_ = false;
    std::array<Cell, rows * cols> shown_{};
};

}  // namespace host
