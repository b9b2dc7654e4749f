#include "host/text_screen.hpp"

#include <algorithm>

#include "host/console_io.hpp"
#include "host/screen_frame.hpp"

namespace host {
namespace {

bool on_screen(int row, int col) {
    return row >= 1 && row <= TextScreen::rows && col >= 1 && col <= TextScreen::cols;
}

const Cell blank_cell{};

bool operator==(const Cell& a, const Cell& b) { return a.ch == b.ch && a.attr == b.attr; }

// Console lines that follow a panel keep the terminal's own colours.
constexpr std::string_view plain = "\x1b[0m";

// The screen's bytes in program order with the console lines.
class ConsoleSink final : public FrameSink {
public:
    explicit ConsoleSink(ConsoleIO& io) : io_(io) {}
    void send(std::string_view bytes) override { io_.write_out(bytes); }

private:
    ConsoleIO& io_;
};

// From a signal handler: straight to standard output.
class TerminalSink final : public FrameSink {
public:
    void send(std::string_view bytes) noexcept override { write_terminal(bytes); }
};

}  // namespace

TextScreen::TextScreen(ConsoleIO* terminal) : terminal_(terminal && shows_screen(*terminal) ? terminal : nullptr) {
    if (!terminal_) return;
    SignalsHeld held;
    WindowSize size = window_size();
    resize(size.rows, size.cols);
    show_screen(this);
}

TextScreen& TextScreen::operator=(const TextScreen& other) {
    model_ = other.model_;
    return *this;
}

TextScreen::~TextScreen() {
    if (!terminal_) return;
    SignalsHeld held;
    show_screen(nullptr);
}

// Colour numbers beyond the 16 PC colours keep their low four bits (a text
// colour of 16 and up asks for blinking, which the screen does not show).
unsigned char TextScreen::attribute() const {
    return static_cast<unsigned char>(((model_.background & 0x0F) << 4) | (model_.text_colour & 0x0F));
}

bool TextScreen::visible(int row, int col) const { return row <= shown_rows_ && col <= shown_cols_; }

bool TextScreen::row_shows_something(int row) const {
    auto begin = model_.cells.begin() + (row - 1) * cols;
    return std::any_of(begin, begin + cols, [](const Cell& c) { return !(c == blank_cell); });
}

void TextScreen::clear_screen(int32_t /*code: the whole screen, the only area there is*/) {
    SignalsHeld held;
    Cell blank{' ', attribute()};
    model_.cells.fill(blank);
    model_.row = model_.col = 1;
    if (!terminal_) return;
    ConsoleSink sink(*terminal_);
    ScreenFrame frame(sink, shown_cols_);
    char sgr[16];
    frame.escape({sgr, attribute_escape(blank.attr, sgr)});
    frame.escape("\x1b[2J\x1b[H");
    frame.escape(plain);
    frame.finish();
    sent();
}

void TextScreen::restore_start_mode(int32_t /*code*/) {
    SignalsHeld held;
    model_.cells.fill(Cell{});
    model_.background = 0;
    model_.text_colour = 7;
    model_.row = model_.col = 1;
    model_.cursor_hidden = false;
    ++model_.restores;
    if (!terminal_) return;
    terminal_->write_out("\x1b[0m\x1b[2J\x1b[H\x1b[?25h");
    sent();
}

void TextScreen::hide_cursor(int32_t /*code*/) {
    SignalsHeld held;
    model_.cursor_hidden = true;
    if (!terminal_) return;
    terminal_->write_out("\x1b[?25l");
    sent();
}

int32_t TextScreen::set_background(int32_t colour) {
    int32_t previous = model_.background;
    model_.background = colour;
    return previous;
}

int16_t TextScreen::set_text_colour(int16_t colour) {
    int16_t previous = model_.text_colour;
    model_.text_colour = colour;
    return previous;
}

void TextScreen::set_text_position(int16_t row, int16_t col) {
    model_.row = row;
    model_.col = col;
}

void TextScreen::out_text(std::string_view text) {
    SignalsHeld held;
    Cell written{' ', attribute()};
    int first = model_.col;
    for (char c : text) {
        if (on_screen(model_.row, model_.col)) {
            written.ch = static_cast<unsigned char>(c);
            model_.cells[(model_.row - 1) * cols + (model_.col - 1)] = written;
        }
        ++model_.col;
    }
    if (!terminal_ || model_.row < 1 || model_.row > rows) return;
    int last = std::min(model_.col - 1, std::min(cols, shown_cols_));
    first = std::max(first, 1);
    if (!visible(model_.row, first) || first > last) return;
    ConsoleSink sink(*terminal_);
    ScreenFrame frame(sink, shown_cols_);
    for (int col = first; col <= last; ++col) {
        const Cell& c = cell(model_.row, col);
        frame.cell(model_.row, col, c.ch, c.attr);
    }
    frame.escape(plain);
    frame.finish();
    sent();
}

// The terminal shows the screen now: later window changes draw it again, and
// the end of the program gives the terminal its colours and cursor back.
void TextScreen::sent() {
    drawn_ = true;
    note_screen_escapes();
}

void TextScreen::resize(int window_rows, int window_cols) {
    shown_rows_ = window_rows > 0 ? std::min(window_rows, rows) : rows;
    shown_cols_ = window_cols > 0 ? std::min(window_cols, cols) : cols;
}

void TextScreen::redraw() {
    if (!terminal_) return;
    SignalsHeld held;
    ConsoleSink sink(*terminal_);
    paint(sink);
}

// Saves and restores the cursor (and its colours) around the cells, so that
// console output goes on where it stood.
void TextScreen::paint(FrameSink& sink) {
    if (!drawn_) return;
    ScreenFrame frame(sink, shown_cols_);
    frame.escape("\x1b" "7");
    for (int row = 1; row <= shown_rows_; ++row) {
        if (!row_shows_something(row)) continue;
        for (int col = 1; col <= shown_cols_; ++col) {
            const Cell& c = cell(row, col);
            frame.cell(row, col, c.ch, c.attr);
        }
    }
    frame.escape("\x1b" "8");
    frame.finish();
}

void TextScreen::terminal_resized(int window_rows, int window_cols, bool redraw) noexcept {
    resize(window_rows, window_cols);
    TerminalSink sink;
    if (redraw) paint(sink);
}

void TextScreen::terminal_taken_again() noexcept {
    if (!drawn_) return;
    if (model_.cursor_hidden) write_terminal("\x1b[?25l");
    TerminalSink sink;
    paint(sink);
}

const Cell& TextScreen::cell(int row, int col) const {
    return on_screen(row, col) ? model_.cells[(row - 1) * cols + (col - 1)] : blank_cell;
}

std::string TextScreen::row_text(int row) const {
    std::string text;
    for (int col = 1; col <= cols; ++col) text += static_cast<char>(cell(row, col).ch);
    return text;
}

}  // namespace host
