#include "host/terminal.hpp"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/console_io.hpp"
#include "host/signal_sets.hpp"
#include "host/write_fully.hpp"

namespace host {
namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

constexpr std::string_view escapes_given_back = "\x1b[0m\x1b[?25h";  // colours reset, cursor shown

// The state the handlers work with; changed only while the signals are held.
struct Terminal {
    bool held = false;               // a TerminalHold lives
    int fd = -1;                     // the terminal: standard input, else standard output; -1: none
    bool input_terminal = false;     // standard input was a terminal when the hold began
    termios found{};                 // its mode then
    bool raw_taken = false;          // raw mode was asked for at least once
    volatile sig_atomic_t raw_wanted = false;  // a RawMode lives
    volatile sig_atomic_t raw_set = false;     // and its mode is set: before_raw holds what it replaced
    termios before_raw{};
    volatile sig_atomic_t escapes = false;
    volatile sig_atomic_t lent = false;
    volatile sig_atomic_t left_alone = false;  // continued in the background: the terminal is not taken
    volatile sig_atomic_t rows = 0, cols = 0;
    volatile sig_atomic_t child = 0;           // the started program, once known
    volatile sig_atomic_t passed_on = 0;       // the ending signal passed on to it
    ShownScreen* volatile screen = nullptr;
    void (*volatile end_action)() noexcept = nullptr;
};
static_assert(sizeof(pid_t) <= sizeof(sig_atomic_t), "a pid is stored where a handler reads it");

Terminal term;

void read_window_size() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        term.rows = ws.ws_row;
        term.cols = ws.ws_col;
    }
}

termios raw_form(termios mode) {
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

// Raw mode set on standard input, from the mode it has now.
void set_raw_mode() {
    if (!term.raw_set) {
        if (tcgetattr(STDIN_FILENO, &term.before_raw) != 0) return;
        term.raw_set = true;
    }
    termios raw = raw_form(term.before_raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

// The program has the terminal again after others had it: raw mode if a
// key is awaited, and the screen drawn whole in the window as it is now.
void take_terminal_again() {
    term.left_alone = false;
    if (term.raw_wanted) set_raw_mode();
    if (term.lent) return;
    read_window_size();
    if (ShownScreen* screen = term.screen) screen->window_changed(term.rows, term.cols, true);
}

void take_terminal_in_foreground() {
    if (terminal_in_foreground()) take_terminal_again();
    else term.left_alone = true;
}

void install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = ending_signals_held();  // one handler at a time
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

// A signal the program was started ignoring (Ctrl+C for a job started in
// the background by a script, say) stays ignored.
bool ignored(int sig) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    return now.sa_handler == SIG_IGN;
}

// Default action for SIG, unblocked, and SIG raised again: the program
// ends (or stops) as the signal asks.
void act_by_default(int sig) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
}

bool pending(int sig) {
    sigset_t set;
    return sigpending(&set) == 0 && sigismember(&set, sig) == 1;
}

// With a started program running, the signal is its to act on first.
extern "C" void on_ending_signal(int sig) {
    if (pid_t child = term.child) {
        term.passed_on = sig;
        kill(child, sig);
        return;
    }
    prepare_signal_end();
    act_by_default(sig);
}

// In an orphaned process group the stop does not happen and no SIGCONT
// follows: the terminal is taken again at once.
extern "C" void on_stop(int sig) {
    int saved_errno = errno;
    give_back_terminal();
    act_by_default(sig);  // stopped here until continued
    install(sig, on_stop);
    if (!pending(SIGCONT)) take_terminal_in_foreground();
    errno = saved_errno;
}

extern "C" void on_continue(int) {
    int saved_errno = errno;
    take_terminal_in_foreground();
    errno = saved_errno;
}

extern "C" void on_window_change(int) {
    int saved_errno = errno;
    read_window_size();
    bool draw = !term.lent && !term.left_alone && terminal_in_foreground();
    if (ShownScreen* screen = term.screen) screen->window_changed(term.rows, term.cols, draw);
    errno = saved_errno;
}

}  // namespace

bool dumb_terminal() {
    const char* type = std::getenv("TERM");
    return type && std::strcmp(type, "dumb") == 0;
}

bool shows_screen(const ConsoleIO& io) { return io.out_is_terminal() && !dumb_terminal(); }

bool terminal_in_foreground() noexcept {
    if (term.fd < 0) return true;
    pid_t owner = tcgetpgrp(term.fd);
    return owner < 0 || owner == getpgrp();
}

RawMode::RawMode() {
    SignalsHeld held;
    ok_ = isatty(STDIN_FILENO) == 1;
    if (!ok_) return;
    term.raw_wanted = term.raw_taken = true;
    if (!terminal_in_foreground()) return;
    set_raw_mode();
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0) typed_ahead_ = static_cast<std::size_t>(waiting);
}

RawMode::~RawMode() {
    SignalsHeld held;
    if (!ok_) return;
    term.raw_wanted = false;
    if (term.raw_set && terminal_in_foreground()) tcsetattr(STDIN_FILENO, TCSANOW, &term.before_raw);
    term.raw_set = false;
}

TerminalHold::TerminalHold() {
    SignalsHeld held;
    term.held = true;
    term.input_terminal = tcgetattr(STDIN_FILENO, &term.found) == 0;
    term.fd = term.input_terminal ? STDIN_FILENO : isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO : -1;
    read_window_size();
    for (int sig : ending_signals)
        if (!ignored(sig)) install(sig, on_ending_signal);
    install(SIGTSTP, on_stop);
    install(SIGCONT, on_continue);
    install(SIGWINCH, on_window_change);
}

TerminalHold::~TerminalHold() {
    SignalsHeld held;
    give_back_terminal();
    term.held = false;
}

void show_screen(ShownScreen* screen) noexcept { term.screen = screen; }

ShownScreen* shown_screen() noexcept { return term.screen; }

WindowSize window_size() noexcept { return {term.rows, term.cols}; }

void before_terminal_read() noexcept {
    if (!term.left_alone) return;
    SignalsHeld held;
    if (term.left_alone && terminal_in_foreground()) take_terminal_again();
}

void note_screen_escapes() noexcept { term.escapes = true; }

void at_signal_end(void (*action)() noexcept) noexcept { term.end_action = action; }

void give_back_terminal() noexcept {
    if (!terminal_in_foreground()) return;
    if (term.escapes) write_fully(STDOUT_FILENO, escapes_given_back);
    if (term.held && term.input_terminal && term.raw_taken) tcsetattr(STDIN_FILENO, TCSANOW, &term.found);
}

void prepare_signal_end() noexcept {
    int saved_errno = errno;
    if (auto action = term.end_action) action();
    give_back_terminal();
    errno = saved_errno;
}

SignalsHeld::SignalsHeld() {
    sigset_t set = ending_signals_held();
    sigprocmask(SIG_BLOCK, &set, &saved_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

TerminalLent::TerminalLent() {
    SignalsHeld held;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved_interrupt_);
    term.lent = true;
    if (ShownScreen* screen = term.screen) screen->terminal_lent();
}

TerminalLent::~TerminalLent() {
    SignalsHeld held;
    sigaction(SIGINT, &saved_interrupt_, nullptr);
    term.child = 0;
    term.lent = false;
}

void TerminalLent::started(pid_t child) noexcept { term.child = child; }

void TerminalLent::child_ended() {
    int sig;
    {
        SignalsHeld held;
        term.child = 0;
        sig = term.passed_on;
        term.passed_on = 0;
    }
    if (sig == 0) return;
    prepare_signal_end();
    act_by_default(sig);
}

}  // namespace host
