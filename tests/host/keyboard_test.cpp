/*
 * Checks how bytes of console input become 16-bit key codes. A scripted console feeds a fixed
 * string to a Keyboard, which is mostly read until the input ends, and the codes are compared in
 * order. The same bytes give different keys by source: from a pipe, ESC [ A is three keys, while
 * from a terminal it is the single key 0x4800.
 */
#include "host/keyboard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/console_io.hpp"

namespace {

// Console input that arrives from a terminal, so escape sequences are keys.
class TerminalInput : public host::ScriptedConsole {
public:
    using ScriptedConsole::ScriptedConsole;
    // The sole difference from a plain ScriptedConsole, and so what separates the two sets of
    // expected keys.
    bool in_is_terminal() const override { return true; }
};

// Uses one Keyboard throughout, so bytes it has read ahead are not lost between keys; nullopt from
// read_key marks the end of the input.
std::vector<uint16_t> all_keys(host::ConsoleIO& io) {
    host::Keyboard keyboard(io);
    std::vector<uint16_t> keys;
    while (auto key = keyboard.read_key()) keys.push_back(*key);
    return keys;
}

TEST(Keyboard, PipeBytesAreKeys) {
    // LF and CR both come out as 0x1C0D here; on a terminal LF is 0x240A, and 0x7F turns into
    // 0x0E08.
    host::ScriptedConsole io("y\nA\r\x1b[A\x7f");
    std::vector<uint16_t> want = {'y', 0x1C0D, 'A', 0x1C0D, 0x011B, '[', 'A', 0x7F};
    EXPECT_EQ(all_keys(io), want);
}

TEST(Keyboard, EscapeSequencesGiveExtendedKeys) {
    struct Case {
        const char* after_esc;
        uint16_t key;
    } cases[] = {
        {"OP", 0x3B00},   {"OQ", 0x3C00},   {"OR", 0x3D00},   {"OS", 0x3E00},
        {"[11~", 0x3B00}, {"[15~", 0x3F00}, {"[17~", 0x4000}, {"[18~", 0x4100},
        {"[19~", 0x4200}, {"[20~", 0x4300}, {"[21~", 0x4400}, {"[23~", 0x8500},
        {"[24~", 0x8600}, {"[[A", 0x3B00},  {"[[E", 0x3F00},
        {"[A", 0x4800},   {"[B", 0x5000},   {"[D", 0x4B00},   {"[C", 0x4D00},
        {"OA", 0x4800},   {"OD", 0x4B00},   {"[H", 0x4700},   {"[F", 0x4F00},
        {"OH", 0x4700},   {"OF", 0x4F00},   {"[1~", 0x4700},  {"[4~", 0x4F00},
        {"[5~", 0x4900},  {"[6~", 0x5100},  {"[2~", 0x5200},  {"[3~", 0x5300},
        {"OM", 0xE00D},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::decode_escape_sequence(c.after_esc), c.key) << c.after_esc;
        // The x shows that exactly the sequence was taken: for OP the keys are 0x3B00, then x.
        TerminalInput io(std::string("\x1b") + c.after_esc + "x");
        std::vector<uint16_t> want = {c.key, 'x'};
        EXPECT_EQ(all_keys(io), want) << c.after_esc;
    }
    for (const char* unknown : {"[1;5A", "[99~", "OX", "[", ""})
        EXPECT_EQ(host::decode_escape_sequence(unknown), std::nullopt) << unknown;
}

TEST(Keyboard, TerminalBytesAroundEscape) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<uint16_t> keys;
    } cases[] = {
        {"lone escape", "\x1b", {0x011B}},
        {"escape then a letter", "\x1bq", {0x011B, 'q'}},
        {"two escapes", "\x1b\x1b", {0x011B, 0x011B}},
        {"unknown sequence dropped", "\x1b[1;5Az", {'z'}},
        {"sequence cut short by the end", "a\x1b[1", {'a'}},
        {"enter is CR, a line feed is Ctrl+J", "\r\n", {0x1C0D, 0x240A}},
        {"backspace, tab, space", "\x7f\x08\t ", {0x0E08, 0x0E08, 0x0F09, 0x3920}},
        {"keys run on", "N\x1bOP\x1b[6~y", {'N', 0x3B00, 0x5100, 'y'}},
    };
    for (const Case& c : cases) {
        TerminalInput io(c.input);
        EXPECT_EQ(all_keys(io), c.keys) << c.name;
    }
}

TEST(Keyboard, KeyWaitingSeesAKeyTypedAhead) {
    TerminalInput io("\x1bqz");
    host::Keyboard keyboard(io);
    EXPECT_TRUE(keyboard.key_waiting());
    EXPECT_EQ(keyboard.read_key(), 0x011B);
    EXPECT_TRUE(keyboard.key_waiting());  // the q taken with the escape
    EXPECT_EQ(keyboard.read_key(), 'q');
    EXPECT_EQ(keyboard.read_key(), 'z');
    // The end of the input does not count as a waiting key.
    EXPECT_FALSE(keyboard.key_waiting());
    EXPECT_EQ(keyboard.read_key(), std::nullopt);
}

}  // namespace
