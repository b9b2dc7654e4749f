#include "chainrun/chain_screen.hpp"

#include <cstdint>

#include "common/runtime_stop.hpp"
#include "host/terminal.hpp"

namespace chainrun {
namespace {

constexpr std::string_view blink_off = "\x1b[25m";

}  // namespace

ChainScreen::ChainScreen(host::ConsoleIO& io, host::Keyboard& keyboard) : io_(io), keyboard_(keyboard) {
    if (!host::shows_screen(io_)) return;
    io_.write_out(blink_off);
    host::note_screen_escapes();
}

void ChainScreen::write_line(std::string_view text) {
    io_.write_out(text);
    io_.write_out("\r\n");
}

char ChainScreen::read_key() {
    if (scan_code_) {
        char scan = *scan_code_;
        scan_code_.reset();
        return scan;
    }
    std::optional<uint16_t> key = keyboard_.read_key();
    if (!key) break_end();
    char ch = static_cast<char>(*key & 0xFF);
    if (ch == 0) scan_code_ = static_cast<char>(*key >> 8);
    return ch;
}

char ChainScreen::wait_for_one_of(std::string_view answers) {
    for (;;) {
        char key = read_key();
        if (key != 0 && answers.find(key) != std::string_view::npos) return key;
    }
}

void ChainScreen::read_line() {
    if (!io_.read_line()) break_end();
}

void ChainScreen::break_end() {
    io_.write_out(break_echo);
    rec::end_program(break_exit_code);
}

}  // namespace chainrun
