// The terminal a program runs on: raw mode for key reads, and the terminal
// given back as it was found at every end of the program.
//
// A program holds the terminal from its start to its end (TerminalHold).
// SIGINT, SIGTERM, SIGHUP and SIGQUIT give it back and then end the program
// by the same signal; SIGTSTP gives it back while the program is stopped and
// SIGCONT takes it again (raw mode, hidden cursor, the screen redrawn);
// SIGWINCH reads the window size again and redraws the screen. In a window
// narrower than 80 columns console lines are cut at the edge, not wrapped.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <string_view>

namespace host {

class ConsoleIO;

// True when the text screen is drawn on standard output: it is a terminal
// and TERM is not "dumb".
bool shows_screen(const ConsoleIO& io);

// Standard input in raw mode for as long as it lives: no line editing, no
// echo, Enter arrives as CR (13) and Ctrl+J as LF (10). Ctrl+C and the other
// signal keys still signal.
class RawMode {
public:
    RawMode();
    ~RawMode();
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

    // The bytes that were waiting when raw mode began: typed ahead while the
    // terminal turned CR into LF, so a LF among them was Enter.
    std::size_t typed_ahead() const { return typed_ahead_; }

private:
    termios saved_{};
    bool ok_;
    std::size_t typed_ahead_ = 0;
};

// The program's hold on the terminal: notes the terminal's mode and window
// size and installs the signal handlers; its end gives the terminal back.
class TerminalHold {
public:
    TerminalHold();
    ~TerminalHold();
    TerminalHold(const TerminalHold&) = delete;
    TerminalHold& operator=(const TerminalHold&) = delete;
};

// The text screen's side of the hold; called from signal handlers, so both
// must be async-signal-safe.
class ShownScreen {
public:
    // The window is ROWS x COLS now (0 when unknown); REDRAW false while a
    // started program has the terminal.
    virtual void terminal_resized(int rows, int cols, bool redraw) noexcept = 0;
    // The program goes on after a stop: the screen as it was, drawn again.
    virtual void terminal_taken_again() noexcept = 0;

protected:
    ~ShownScreen() = default;
};

// The screen drawn on the terminal (nullptr: none).
void show_screen(ShownScreen* screen) noexcept;

struct WindowSize {
    int rows = 0;  // 0: unknown
    int cols = 0;
};

// The window size of standard output as last read.
WindowSize window_size() noexcept;

// Escape sequences have changed the terminal's colours or cursor: it gets
// them back (colours reset, cursor shown) at every end.
void note_screen_escapes() noexcept;

// The action run first when a signal ends the program, before the terminal
// is given back (the console's gathered output, say); it must be
// async-signal-safe.
void at_signal_end(void (*action)() noexcept) noexcept;

// The terminal as it was found: its mode, lines wrapping again where they
// were cut and, where escape sequences were sent, colours reset and cursor
// shown. Async-signal-safe.
void give_back_terminal() noexcept;

// What a signal handler that ends the program itself runs first: the signal
// end action, then the terminal given back. Async-signal-safe.
void prepare_signal_end() noexcept;

// Writes BYTES to standard output, whole; async-signal-safe.
void write_terminal(std::string_view bytes) noexcept;

// Holds the handled signals off for as long as it lives, so that no handler
// sees the screen or the terminal mode half changed.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_{};
};

// The terminal lent to a started program for its run: the interrupt key is
// the child's (ignored here meanwhile), lines wrap as the user had them and
// the screen is not redrawn.
class TerminalLent {
public:
    TerminalLent();
    ~TerminalLent();
    TerminalLent(const TerminalLent&) = delete;
    TerminalLent& operator=(const TerminalLent&) = delete;

private:
    struct sigaction saved_interrupt_ {};
};

}  // namespace host
