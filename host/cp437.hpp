// Code page 437, the character set of the PC text screen, translated to UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// Console text: CR, LF, BS, BEL and TAB stay as they are and act on the
// terminal; every other byte becomes the UTF-8 form of its code page 437
// glyph (bytes 20h to 7Eh are their ASCII selves), so no byte read from a
// file reaches a terminal as a control code.
std::string cp437_to_utf8(std::string_view bytes);
// The same, appended to OUT.
void append_cp437_as_utf8(std::string& out, std::string_view bytes);

// The UTF-8 form of the glyph of BYTE as a screen cell shows it, control
// bytes included (01h is U+263A, 7Fh U+2302; 00h shows blank): stored in
// OUT, its length (1 to 3) returned. Allocates nothing.
std::size_t cp437_glyph(unsigned char byte, char out[3]) noexcept;

// One character of console text read back: a code page 437 byte, and
// whether it is one of the control codes that act (CR, LF, BS, BEL, TAB).
struct ConsoleChar {
    unsigned char byte;
    bool acts;
};

// The character at the start of TEXT (not empty), formed as cp437_to_utf8
// forms it, and the number of bytes it takes. A byte that starts no glyph's
// UTF-8 form stands for itself.
ConsoleChar read_console_char(std::string_view text, std::size_t& length) noexcept;

}  // namespace host
