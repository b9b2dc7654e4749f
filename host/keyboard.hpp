// The BIOS keyboard service (interrupt 16h functions 00h and 01h) over the console input.
//
// A key is the 16-bit BIOS word: scan code in the high byte, character code in
// the low byte (0 for an extended key such as a function or cursor key). On a
// terminal the bytes come in raw mode without echo, Enter as CR (13) (also
// one typed before the wait began) and Ctrl+J as line feed (10), though a
// dumb terminal's line feed is its Return key; escape sequences are decoded
// into extended keys. From a pipe a key is the next byte, line feed counting
// as Enter (13).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

class ConsoleIO;

// The BIOS word of the key that one input byte stands for: its character code,
// line feed and carriage return as Enter, with the scan code of Enter, Escape,
// Backspace, Tab and the space bar; other keys carry scan code 0.
uint16_t key_of_byte(unsigned char byte);

// The extended key a terminal escape sequence stands for, given the bytes
// after its ESC ("[A", "OP", "[15~" ...); nullopt when it names no such key.
std::optional<uint16_t> decode_escape_sequence(std::string_view after_esc);

class Keyboard {
public:
    explicit Keyboard(ConsoleIO& io) : io_(io) {}
    bool key_waiting();                    // function 01h
    std::optional<uint16_t> read_key();    // function 00h; nullopt at end of input

private:
    ConsoleIO& io_;
    std::optional<uint16_t> ahead_;
};

}  // namespace host
