#include "host/terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/console_io.hpp"
#include "host/write_fully.hpp"

namespace host {
namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

constexpr std::string_view escapes_given_back = "\x1b[0m\x1b[?25h";  // colours reset, cursor shown
constexpr std::string_view wrap_off = "\x1b[?7l", wrap_on = "\x1b[?7h";
constexpr int screen_cols = 80;

// The state the handlers work with; changed only while the signals are held.
struct Terminal {
    bool held = false;               // a TerminalHold lives
    bool output_terminal = false;    // standard output takes escape sequences
    bool input_terminal = false;     // standard input was a terminal when the hold began
    termios found{};                 // its mode then
    bool raw_taken = false;          // raw mode was set at least once
    bool raw_now = false;            // a RawMode lives
    termios raw{};                   // the mode it set
    volatile sig_atomic_t escapes = false;
    volatile sig_atomic_t lines_cut = false;  // autowrap switched off
    volatile sig_atomic_t lent = false;
    volatile sig_atomic_t rows = 0, cols = 0;
    ShownScreen* volatile screen = nullptr;
    void (*volatile end_action)() noexcept = nullptr;
};

Terminal term;

void read_window_size() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        term.rows = ws.ws_row;
        term.cols = ws.ws_col;
    }
}

// In a window narrower than the PC screen a console line is cut at the right
// edge rather than wrapped onto the next row (autowrap off), as the text
// screen is; a wider window wraps as it did.
void fit_lines_to_window() {
    if (!term.output_terminal) return;
    bool cut = term.cols > 0 && term.cols < screen_cols;
    if (cut == static_cast<bool>(term.lines_cut)) return;
    write_terminal(cut ? wrap_off : wrap_on);
    term.lines_cut = cut;
}

void wrap_lines_again() {
    if (!term.lines_cut) return;
    write_terminal(wrap_on);
    term.lines_cut = false;
}

bool takes_escapes() {
    const char* type = std::getenv("TERM");
    return !(type && std::strcmp(type, "dumb") == 0);
}

sigset_t handled_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : handled_signals) sigaddset(&set, sig);
    return set;
}

void install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = handled_set();  // one handler at a time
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

extern "C" void on_ending_signal(int sig) {
    prepare_signal_end();
    act_by_default(sig);
}

extern "C" void on_stop(int sig) {
    int saved_errno = errno;
    give_back_terminal();
    act_by_default(sig);  // stopped here until continued
    install(sig, on_stop);
    errno = saved_errno;
}

extern "C" void on_continue(int) {
    int saved_errno = errno;
    if (term.raw_now) tcsetattr(STDIN_FILENO, TCSANOW, &term.raw);
    if (!term.lent) {
        fit_lines_to_window();
        if (term.screen) term.screen->terminal_taken_again();
    }
    errno = saved_errno;
}

extern "C" void on_window_change(int) {
    int saved_errno = errno;
    read_window_size();
    if (!term.lent) fit_lines_to_window();
    if (term.screen) term.screen->terminal_resized(term.rows, term.cols, !term.lent);
    errno = saved_errno;
}

}  // namespace

bool shows_screen(const ConsoleIO& io) { return io.out_is_terminal() && takes_escapes(); }

RawMode::RawMode() {
    SignalsHeld held;
    ok_ = tcgetattr(STDIN_FILENO, &saved_) == 0;
    if (!ok_) return;
    termios raw = saved_;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    term.raw = raw;
    term.raw_now = term.raw_taken = true;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0) typed_ahead_ = static_cast<std::size_t>(waiting);
}

RawMode::~RawMode() {
    SignalsHeld held;
    if (!ok_) return;
    term.raw_now = false;
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
}

TerminalHold::TerminalHold() {
    SignalsHeld held;
    term.held = true;
    term.input_terminal = tcgetattr(STDIN_FILENO, &term.found) == 0;
    term.output_terminal = isatty(STDOUT_FILENO) == 1 && takes_escapes();
    read_window_size();
    fit_lines_to_window();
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

WindowSize window_size() noexcept { return {term.rows, term.cols}; }

void note_screen_escapes() noexcept { term.escapes = true; }

void at_signal_end(void (*action)() noexcept) noexcept { term.end_action = action; }

void give_back_terminal() noexcept {
    wrap_lines_again();
    if (term.escapes) write_terminal(escapes_given_back);
    if (term.held && term.input_terminal && term.raw_taken) tcsetattr(STDIN_FILENO, TCSANOW, &term.found);
}

void prepare_signal_end() noexcept {
    int saved_errno = errno;
    if (auto action = term.end_action) action();
    give_back_terminal();
    errno = saved_errno;
}

void write_terminal(std::string_view bytes) noexcept { write_fully(STDOUT_FILENO, bytes); }

SignalsHeld::SignalsHeld() {
    sigset_t set = handled_set();
    sigprocmask(SIG_BLOCK, &set, &saved_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

TerminalLent::TerminalLent() {
    SignalsHeld held;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved_interrupt_);
    wrap_lines_again();
    term.lent = true;
}

TerminalLent::~TerminalLent() {
    SignalsHeld held;
    sigaction(SIGINT, &saved_interrupt_, nullptr);
    term.lent = false;
    fit_lines_to_window();
}

}  // namespace host
