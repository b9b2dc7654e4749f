#include "host/keyboard.hpp"

#include <string>
#include <utility>

#include "host/console_io.hpp"
#include "host/terminal.hpp"

namespace host {
namespace {

constexpr unsigned char esc = 0x1B;
constexpr uint16_t escape_key = 0x011B;

struct Sequence {
    std::string_view after_esc;
    uint8_t scan;
};

// xterm, VT220 and Linux console forms of the function and cursor keys.
constexpr Sequence sequences[] = {
    {"OP", 0x3B}, {"OQ", 0x3C}, {"OR", 0x3D}, {"OS", 0x3E},
    {"[11~", 0x3B}, {"[12~", 0x3C}, {"[13~", 0x3D}, {"[14~", 0x3E}, {"[15~", 0x3F},
    {"[17~", 0x40}, {"[18~", 0x41}, {"[19~", 0x42}, {"[20~", 0x43}, {"[21~", 0x44},
    {"[23~", 0x85}, {"[24~", 0x86},
    {"[[A", 0x3B}, {"[[B", 0x3C}, {"[[C", 0x3D}, {"[[D", 0x3E}, {"[[E", 0x3F},
    {"[A", 0x48}, {"[B", 0x50}, {"[C", 0x4D}, {"[D", 0x4B}, {"[H", 0x47}, {"[F", 0x4F},
    {"OA", 0x48}, {"OB", 0x50}, {"OC", 0x4D}, {"OD", 0x4B}, {"OH", 0x47}, {"OF", 0x4F},
    {"[1~", 0x47}, {"[2~", 0x52}, {"[3~", 0x53}, {"[4~", 0x4F}, {"[5~", 0x49}, {"[6~", 0x51},
    {"[7~", 0x47}, {"[8~", 0x4F},
};

// True once AFTER_ESC holds a whole sequence: "O" and one byte, "[[" and one
// byte, or "[", parameter bytes and a final byte.
bool sequence_complete(std::string_view after_esc) {
    if (after_esc.size() < 2) return false;
    if (after_esc[0] == 'O') return true;
    if (after_esc[1] == '[') return after_esc.size() == 3;
    unsigned char last = static_cast<unsigned char>(after_esc.back());
    return last >= 0x40 && last <= 0x7E;
}

constexpr uint16_t ctrl_j_key = 0x240A;

// Terminals send DEL for the Backspace key. In raw mode Enter arrives as CR
// and a line feed is Ctrl+J, as on a PC; a dumb terminal sends LF for Return.
uint16_t terminal_key_of_byte(unsigned char byte) {
    if (byte == '\n' && !dumb_terminal()) return ctrl_j_key;
    return key_of_byte(byte == 0x7F ? 0x08 : byte);
}

}  // namespace

uint16_t key_of_byte(unsigned char byte) {
    switch (byte) {
    case '\n': case '\r': return 0x1C0D;
    case esc: return escape_key;
    case 0x08: return 0x0E08;
    case '\t': return 0x0F09;
    case ' ': return 0x3920;
    default: return byte;
    }
}

std::optional<uint16_t> decode_escape_sequence(std::string_view after_esc) {
    for (const Sequence& s : sequences)
        if (s.after_esc == after_esc) return static_cast<uint16_t>(s.scan << 8);
    if (after_esc == "OM") return 0xE00D;  // keypad Enter in application mode
    return std::nullopt;
}

bool Keyboard::key_waiting() { return ahead_.has_value() || io_.key_waiting(); }

// On a terminal an ESC that the rest of a sequence follows at once is an
// extended key; an ESC on its own is the Escape key; a sequence that names
// no PC key, or stops short at the end of the input, is dropped.
std::optional<uint16_t> Keyboard::read_key() {
    if (ahead_) return std::exchange(ahead_, std::nullopt);
    for (;;) {
        auto byte = io_.read_key_byte();
        if (!byte) return std::nullopt;
        if (!io_.in_is_terminal()) return key_of_byte(*byte);
        if (*byte != esc || !io_.key_waiting()) return terminal_key_of_byte(*byte);
        auto next = io_.read_key_byte();
        if (!next) return escape_key;
        if (*next != '[' && *next != 'O') {
            ahead_ = terminal_key_of_byte(*next);
            return escape_key;
        }
        std::string after_esc(1, static_cast<char>(*next));
        while (!sequence_complete(after_esc) && io_.key_waiting()) {
            auto more = io_.read_key_byte();
            if (!more) break;
            after_esc += static_cast<char>(*more);
        }
        if (sequence_complete(after_esc))
            if (auto key = decode_escape_sequence(after_esc)) return key;
    }
}

}  // namespace host
