// The 25 x 80 text screen that the panels are drawn on.
//
// Programs write into a model of character cells (code page 437 character and
// PC attribute). When a renderer is attached (standard output is a terminal),
// every change is also drawn there with ANSI escape sequences, characters
// translated to UTF-8. Tests read the cells directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class ConsoleIO;

struct Cell {
    unsigned char ch = ' ';
    unsigned char attr = 0x07;  // high nibble background, low nibble foreground
};

class TextScreen {
public:
    static constexpr int rows = 25;
    static constexpr int cols = 80;

    // With a console whose output is a terminal the screen is rendered there.
    explicit TextScreen(ConsoleIO* terminal = nullptr);

    void clear_screen(int32_t code);              // code 0: whole screen blank in the current colours
    void restore_start_mode(int32_t code);        // code -1: back to the start-up mode, screen cleared
    void hide_cursor(int32_t code);               // code 0
    int32_t set_background(int32_t colour);       // returns the previous background
    int16_t set_text_colour(int16_t colour);      // returns the previous text colour
    void set_text_position(int16_t row, int16_t col);  // 1-based
    void out_text(std::string_view text);         // writes along the row; cells past the edge are dropped

    const Cell& cell(int row, int col) const;     // 1-based
    std::string row_text(int row) const;          // the 80 characters of a row
    bool cursor_hidden() const { return cursor_hidden_; }
    int restore_count() const { return restores_; }

private:
    void render_cell(int row, int col);           // adds the cell to frame_
    void render(std::string_view escapes);        // sends frame_ then ESCAPES to the terminal
    unsigned char attribute() const;

    std::array<Cell, rows * cols> cells_{};
    ConsoleIO* terminal_;
    int32_t background_ = 0;
    int16_t text_colour_ = 7;
    int row_ = 1, col_ = 1;
    bool cursor_hidden_ = false;
    int restores_ = 0;
    std::string frame_;                           // terminal output not yet sent
    int frame_row_ = 0, frame_col_ = 0;           // where the terminal cursor stands in frame_
    int frame_attr_ = -1;                         // the attribute last set in frame_
};

}  // namespace host
