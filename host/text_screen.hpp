// The 25 x 80 text screen that the panels are drawn on.
//
// Programs write into a model of character cells (code page 437 character and
// PC attribute). When a renderer is attached (standard output is a terminal
// that takes escape sequences), every change is also drawn there with ANSI
// escape sequences, every cell as its code page 437 glyph in UTF-8, control
// bytes included. A window smaller than the screen shows it clipped at its
// edges: nothing wraps or scrolls. Tests read the cells directly.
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
    // rendered there, clipped to the window size of the terminal hold.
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

    // The window is WINDOW_ROWS x WINDOW_COLS (0: unknown, the whole screen
    // shows); cells beyond it are not drawn.
    void resize(int window_rows, int window_cols);
    // Draws again every row that holds more than blanks in the start colours;
    // the cursor and colours of the terminal stay as they were. Console lines
    // are not in the model: those below a panel are left as the window has them.
    void redraw();

    const Cell& cell(int row, int col) const;     // 1-based
    std::string row_text(int row) const;          // the 80 characters of a row
    bool cursor_hidden() const { return model_.cursor_hidden; }
    int restore_count() const { return model_.restores; }

    // From the terminal hold's signal handlers, sent straight to standard output.
    void terminal_resized(int window_rows, int window_cols, bool redraw) noexcept override;
    void terminal_taken_again() noexcept override;

private:
    unsigned char attribute() const;
    bool visible(int row, int col) const;
    bool row_shows_something(int row) const;
    void paint(FrameSink& sink);
    void sent();

    struct Model {
        std::array<Cell, rows * cols> cells{};
        int32_t background = 0;
        int16_t text_colour = 7;
        int row = 1, col = 1;
        bool cursor_hidden = false;
        int restores = 0;
    };

    Model model_;
    ConsoleIO* terminal_;
    int shown_rows_ = rows, shown_cols_ = cols;   // the part of the screen the window shows
    bool drawn_ = false;                          // something has been sent to the terminal
};

}  // namespace host
