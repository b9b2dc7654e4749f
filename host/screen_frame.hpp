// Terminal bytes for text-screen cells: cursor moves, PC colours as ANSI
// colours, glyphs in UTF-8.
//
// A frame is built in a fixed buffer and allocates nothing, since the screen
// is also redrawn from a signal handler (a window change, a continue).
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

// Where a frame's bytes go.
class FrameSink {
public:
    virtual void send(std::string_view bytes) = 0;

protected:
    ~FrameSink() = default;
};

// Light grey on black, the PC's own colours: shown in the terminal's own.
constexpr unsigned char plain_attribute = 0x07;

// The SGR sequence of a PC attribute: "ESC[0;fg;bgm", or "ESC[0m" for the
// plain attribute.
std::size_t attribute_escape(unsigned char attr, char out[16]) noexcept;

class ScreenFrame {
public:
    // COLS: the terminal's width; past its last column the cursor stands
    // where the terminal puts it, so the next cell moves it first.
    ScreenFrame(FrameSink& sink, int cols) : sink_(sink), cols_(cols) {}
    ScreenFrame(const ScreenFrame&) = delete;
    ScreenFrame& operator=(const ScreenFrame&) = delete;

    void escape(std::string_view bytes) { put(bytes); }
    // The cell's glyph at ROW, COL (1-based): the cursor moved and the colours
    // set only where they differ from what the frame left.
    void cell(int row, int col, unsigned char ch, unsigned char attr);
    // Moves the cursor to ROW, COL (1-based).
    void move(int row, int col);
    // The terminal's own colours set, for what follows the frame.
    void plain();
    // The terminal has its own colours set already: a frame before this one
    // ended with plain().
    void assume_plain() { attr_ = plain_attribute; }
    // An erase sequence (to the line's end, below the cursor) in the
    // terminal's own colours.
    void erase(std::string_view escape);
    // Sends what is held and forgets where the cursor stands: between two
    // frames console lines may move it. Every frame ends with it.
    void finish();

private:
    void put(std::string_view bytes);
    void put_number(int n);
    void send_held();

    FrameSink& sink_;
    int cols_;
    char held_[2048];
    std::size_t size_ = 0;
    int row_ = 0, col_ = 0;  // where the cursor stands, 0: not known
    int attr_ = -1;          // the attribute last set, -1: none
};

}  // namespace host
