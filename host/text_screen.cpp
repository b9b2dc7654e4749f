#include "host/text_screen.hpp"

#include "host/console_io.hpp"
#include "host/cp437.hpp"

namespace host {
namespace {

// ANSI colour number of each of the eight base PC colours (black, blue, green,
// cyan, red, magenta, brown, light grey); the bright eight follow them.
constexpr int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string sgr(unsigned char attr) {
    int fg = attr & 0x0F, bg = attr >> 4;
    int fg_code = (fg < 8 ? 30 : 90) + ansi_of_pc[fg & 7];
    int bg_code = (bg < 8 ? 40 : 100) + ansi_of_pc[bg & 7];
    return "\x1b[0;" + std::to_string(fg_code) + ";" + std::to_string(bg_code) + "m";
}

std::string cursor_to(int row, int col) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

bool on_screen(int row, int col) {
    return row >= 1 && row <= TextScreen::rows && col >= 1 && col <= TextScreen::cols;
}

const Cell blank_cell{};

// Console lines that follow a panel keep the terminal's own colours.
const std::string plain = "\x1b[0m";

}  // namespace

TextScreen::TextScreen(ConsoleIO* terminal)
    : terminal_(terminal && terminal->out_is_terminal() ? terminal : nullptr) {}

// Colour numbers beyond the 16 PC colours keep their low four bits (a text
// colour of 16 and up asks for blinking, which the screen does not show).
unsigned char TextScreen::attribute() const {
    return static_cast<unsigned char>(((background_ & 0x0F) << 4) | (text_colour_ & 0x0F));
}

void TextScreen::clear_screen(int32_t /*code: the whole screen, the only area there is*/) {
    Cell blank{' ', attribute()};
    cells_.fill(blank);
    row_ = col_ = 1;
    render(sgr(blank.attr) + "\x1b[2J\x1b[H" + plain);
}

void TextScreen::restore_start_mode(int32_t /*code*/) {
    cells_.fill(Cell{});
    background_ = 0;
    text_colour_ = 7;
    row_ = col_ = 1;
    cursor_hidden_ = false;
    ++restores_;
    render("\x1b[0m\x1b[2J\x1b[H\x1b[?25h");
}

void TextScreen::hide_cursor(int32_t /*code*/) {
    cursor_hidden_ = true;
    render("\x1b[?25l");
}

int32_t TextScreen::set_background(int32_t colour) {
    int32_t previous = background_;
    background_ = colour;
    return previous;
}

int16_t TextScreen::set_text_colour(int16_t colour) {
    int16_t previous = text_colour_;
    text_colour_ = colour;
    return previous;
}

void TextScreen::set_text_position(int16_t row, int16_t col) {
    row_ = row;
    col_ = col;
}

void TextScreen::out_text(std::string_view text) {
    unsigned char attr = attribute();
    for (char c : text) {
        if (on_screen(row_, col_)) {
            cells_[(row_ - 1) * cols + (col_ - 1)] = Cell{static_cast<unsigned char>(c), attr};
            render_cell(row_, col_);
        }
        ++col_;
    }
    if (!frame_.empty()) render(plain);
}

const Cell& TextScreen::cell(int row, int col) const {
    return on_screen(row, col) ? cells_[(row - 1) * cols + (col - 1)] : blank_cell;
}

std::string TextScreen::row_text(int row) const {
    std::string text;
    for (int col = 1; col <= cols; ++col) text += static_cast<char>(cell(row, col).ch);
    return text;
}

void TextScreen::render_cell(int row, int col) {
    if (!terminal_) return;
    const Cell& c = cell(row, col);
    if (row != frame_row_ || col != frame_col_) frame_ += cursor_to(row, col);
    if (c.attr != frame_attr_) frame_ += sgr(c.attr);
    frame_ += cp437_to_utf8(std::string_view(reinterpret_cast<const char*>(&c.ch), 1));
    frame_row_ = row;
    frame_col_ = col < cols ? col + 1 : 0;  // past the last column the terminal cursor is uncertain
    frame_attr_ = c.attr;
}

// Console lines may move the terminal cursor between two calls, so every
// frame starts afresh.
void TextScreen::render(std::string_view escapes) {
    if (!terminal_) return;
    frame_ += escapes;
    if (!frame_.empty()) terminal_->write_out(frame_);
    frame_.clear();
    frame_row_ = frame_col_ = 0;
    frame_attr_ = -1;
}

}  // namespace host
