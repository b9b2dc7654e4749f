#include "host/text_screen.hpp"

#include <algorithm>

#include "host/console_io.hpp"
#include "host/cp437.hpp"
#include "host/screen_frame.hpp"

namespace host {
namespace {

bool on_screen(int row, int col) {
    return row >= 1 && row <= TextScreen::rows && col >= 1 && col <= TextScreen::cols;
}

const Cell blank_cell{};

bool operator==(const Cell& a, const Cell& b) { return a.ch == b.ch && a.attr == b.attr; }

constexpr std::string_view cursor_hidden_escape = "\x1b[?25l", cursor_shown_escape = "\x1b[?25h";

// The program's own drawing: a failed write is a failed console write.
class DrawSink final : public FrameSink {
public:
    explicit DrawSink(ConsoleIO& io) : io_(io) {}
    void send(std::string_view bytes) override {
        if (!io_.send_to_terminal(bytes)) throw ConsoleWriteFailed{};
    }

private:
    ConsoleIO& io_;
};

// Drawing from a signal handler: nothing to report a failure to.
class HandlerSink final : public FrameSink {
public:
    explicit HandlerSink(ConsoleIO& io) : io_(io) {}
    void send(std::string_view bytes) noexcept override { io_.send_to_terminal(bytes); }

private:
    ConsoleIO& io_;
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
    known_ = false;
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

void TextScreen::clear_screen(int32_t /*code: the whole screen, the only area there is*/) {
    SignalsHeld held;
    model_.cells.fill(Cell{' ', attribute()});
    model_.row = model_.col = 1;
    take();
    refresh();
}

void TextScreen::restore_start_mode(int32_t /*code*/) {
    SignalsHeld held;
    model_.cells.fill(Cell{});
    model_.background = 0;
    model_.text_colour = 7;
    model_.row = model_.col = 1;
    model_.cursor_hidden = false;
    ++model_.restores;
    take();
    refresh();
}

void TextScreen::hide_cursor(int32_t /*code*/) {
    SignalsHeld held;
    model_.cursor_hidden = true;
    take();
    refresh();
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
    SignalsHeld held;
    model_.row = row;
    model_.col = col;
    refresh();
}

void TextScreen::out_text(std::string_view text) {
    SignalsHeld held;
    Cell written{' ', attribute()};
    for (char c : text) {
        if (on_screen(model_.row, model_.col)) {
            written.ch = static_cast<unsigned char>(c);
            at(model_.row, model_.col) = written;
        }
        ++model_.col;
    }
    take();
    refresh();
}

void TextScreen::console_text(std::string_view text) {
    SignalsHeld held;
    teletype(text);
    refresh();
}

// The terminal has shown the line where it stood and moved on by its own
// rules; the window is drawn again from the model, which now holds it too.
void TextScreen::line_typed(std::string_view line) {
    SignalsHeld held;
    teletype(line);
    teletype("\r\n");
    known_ = false;
    refresh();
}

void TextScreen::teletype(std::string_view text) {
    while (!text.empty()) {
        std::size_t length;
        ConsoleChar c = read_console_char(text, length);
        if (c.acts) act(c.byte); else put_char(c.byte);
        text.remove_prefix(length);
    }
}

// The cursor is brought onto the screen first: text written past the last
// column goes on at the start of the next row.
void TextScreen::put_char(unsigned char ch) {
    model_.row = std::clamp(model_.row, 1, rows);
    model_.col = std::max(model_.col, 1);
    if (model_.col > cols) {
        model_.col = 1;
        line_feed();
    }
    at(model_.row, model_.col).ch = ch;
    if (++model_.col > cols) {
        model_.col = 1;
        line_feed();
    }
}

void TextScreen::act(unsigned char control) {
    model_.row = std::clamp(model_.row, 1, rows);
    switch (control) {
    case '\r': model_.col = 1; break;
    case '\n': line_feed(); break;
    case '\b': model_.col = std::clamp(model_.col - 1, 1, cols); break;
    case '\a': bell_ = true; break;
    case '\t':
        do put_char(' ');
        while ((model_.col - 1) % 8 != 0);
        break;
    }
}

// On the last row the screen scrolls up a row; the new row is blank in the
// start colours.
void TextScreen::line_feed() {
    if (model_.row < rows) {
        ++model_.row;
        return;
    }
    std::copy(model_.cells.begin() + cols, model_.cells.end(), model_.cells.begin());
    std::fill(model_.cells.end() - cols, model_.cells.end(), Cell{});
}

// The first panel operation that draws takes the screen: from then on the
// window shows the model, drawn whole the first time.
void TextScreen::take() {
    if (!terminal_ || taken_) return;
    taken_ = true;
    known_ = false;
}

void TextScreen::resize(int window_rows, int window_cols) {
    window_rows_ = window_rows > 0 ? window_rows : rows;
    window_cols_ = window_cols > 0 ? window_cols : cols;
    view_rows_ = std::min(window_rows_, rows);
    view_cols_ = std::min(window_cols_, cols);
    known_ = false;
}

// The first row of the view: it moves only as far as it must to hold the
// cursor's row.
int TextScreen::view_top() const {
    int row = std::clamp(model_.row, 1, rows);
    int top = top_;
    if (row < top) top = row;
    if (row >= top + view_rows_) top = row - view_rows_ + 1;
    return std::clamp(top, 1, rows - view_rows_ + 1);
}

// In the background the window is left alone; it is drawn whole once the
// program has the terminal again.
void TextScreen::refresh() {
    if (!takes_console_text()) return;
    if (!terminal_in_foreground()) {
        known_ = false;
        return;
    }
    DrawSink sink(*terminal_);
    int top = view_top();
    if (known_ && top == top_) paint_changes(sink); else paint_whole(sink, top);
}

// Every cell of the view, and the window beyond it erased.
void TextScreen::paint_whole(FrameSink& sink, int top) {
    known_ = false;
    ScreenFrame frame(sink, window_cols_);
    for (int row = 1; row <= view_rows_; ++row) {
        for (int col = 1; col <= view_cols_; ++col) {
            const Cell& c = cell(top + row - 1, col);
            frame.cell(row, col, c.ch, c.attr);
            shown_[(top + row - 2) * cols + (col - 1)] = c;
        }
        if (window_cols_ > view_cols_) frame.erase("\x1b[K");
    }
    if (window_rows_ > view_rows_) {
        frame.move(view_rows_ + 1, 1);
        frame.erase("\x1b[J");
    }
    top_ = top;
    shown_hidden_ = !model_.cursor_hidden;  // sent again below
    finish_paint(frame);
    known_ = true;
}

// Each row from its first changed cell to its last, so that text runs on
// unbroken by cursor moves.
void TextScreen::paint_changes(FrameSink& sink) {
    ScreenFrame frame(sink, window_cols_);
    frame.assume_plain();
    for (int row = top_; row < top_ + view_rows_; ++row) {
        Cell* shown = &shown_[(row - 1) * cols];
        int first = 1, last = view_cols_;
        while (first <= last && cell(row, first) == shown[first - 1]) ++first;
        while (last >= first && cell(row, last) == shown[last - 1]) --last;
        for (int col = first; col <= last; ++col) {
            const Cell& c = cell(row, col);
            frame.cell(row - top_ + 1, col, c.ch, c.attr);
            shown[col - 1] = c;
        }
    }
    finish_paint(frame);
}

// The bell, the cursor shown or hidden and in its place, and the terminal's
// own colours for what it echoes there.
void TextScreen::finish_paint(ScreenFrame& frame) {
    if (bell_) frame.escape("\a");
    bell_ = false;
    if (shown_hidden_ != model_.cursor_hidden) {
        frame.escape(model_.cursor_hidden ? cursor_hidden_escape : cursor_shown_escape);
        shown_hidden_ = model_.cursor_hidden;
    }
    frame.move(std::clamp(model_.row, 1, rows) - top_ + 1, std::clamp(model_.col, 1, view_cols_));
    frame.plain();
    frame.finish();
    note_screen_escapes();
}

void TextScreen::window_changed(int window_rows, int window_cols, bool draw) noexcept {
    resize(window_rows, window_cols);
    if (!draw || !takes_console_text()) return;
    HandlerSink sink(*terminal_);
    paint_whole(sink, view_top());
}

void TextScreen::terminal_lent() noexcept {
    taken_ = false;
    known_ = false;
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
