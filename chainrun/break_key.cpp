#include "chainrun/break_key.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "chainrun/chain_screen.hpp"
#include "host/signal_sets.hpp"
#include "host/terminal.hpp"
#include "host/write_fully.hpp"

namespace chainrun {
namespace {

bool terminal_input = false;

// True when the terminal shows control keys itself, as it does while a line
// is typed: it has shown the "^C" already.
bool terminal_echoed_break() {
    termios now{};
    return terminal_input && tcgetattr(STDIN_FILENO, &now) == 0 && (now.c_lflag & ECHO) &&
           (now.c_lflag & ECHOCTL);
}

// Async-signal-safe: a key read may have left the terminal in raw mode.
extern "C" void on_break_key(int) {
    std::string_view shown = terminal_echoed_break() ? break_echo.substr(2) : break_echo;
    host::prepare_signal_end();
    host::write_fully(STDOUT_FILENO, shown);
    _exit(break_exit_code);
}

}  // namespace

void check_break_key() {
    terminal_input = isatty(STDIN_FILENO) == 1;
    struct sigaction action {};
    action.sa_handler = on_break_key;
    action.sa_mask = host::ending_signals_held();
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace chainrun
