// The driver's screen and keyboard: plain lines out, single keys and one line in.
//
// Lines end in CR LF. On a terminal the text keeps the colours in force there,
// with blinking switched off once at the start; the output is always a text
// stream, so there is no graphics mode to leave. A key is one character as the
// console delivers it: an extended key is a zero character and then its scan
// code. End of input while a key or a line is awaited ends the driver as
// Ctrl+Break does: "^C" shown, exit code 255.
#pragma once

#include <optional>
#include <string_view>

#include "host/console_io.hpp"
#include "host/keyboard.hpp"

namespace chainrun {

// What the console shows when Ctrl+Break ends the driver.
inline constexpr std::string_view break_echo = "^C\r\n";
inline constexpr int break_exit_code = 255;

class ChainScreen {
public:
    ChainScreen(host::ConsoleIO& io, host::Keyboard& keyboard);

    void write(std::string_view text) { io_.write_out(text); }
    void write_line(std::string_view text);
    // Waits, showing nothing, until one of ANSWERS is pressed; returns it.
    char wait_for_one_of(std::string_view answers);
    // One line typed and ended with Enter; its contents are not wanted.
    void read_line();

private:
    char read_key();
    [[noreturn]] void break_end();

    host::ConsoleIO& io_;
    host::Keyboard& keyboard_;
    std::optional<char> scan_code_;  // second half of an extended key
};

}  // namespace chainrun
