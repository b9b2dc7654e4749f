// The terminal a program runs on: raw mode for key reads, the terminal given
// back as it was found at every end of the program, job control and the
// programs it starts.
//
// A program holds the terminal from its start to its end (TerminalHold).
// SIGINT, SIGTERM, SIGHUP and SIGQUIT give it back and then end the program
// by the same signal; SIGTSTP gives it back while the program is stopped and
// SIGCONT takes it again (raw mode, the screen drawn whole); SIGWINCH reads
// the window size again and draws the screen whole.
//
// Only a program in the terminal's foreground process group changes the
// terminal's mode or draws on it. One in the background leaves the terminal
// alone and takes it again once it is in the foreground: on SIGCONT there,
// or at its next read. While a started program runs (TerminalLent), the
// ending signals are passed on to it; the program ends by them once the
// started one has ended.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace host {

class ConsoleIO;

// True when TERM says "dumb": no escape sequences, Return sends LF.
bool dumb_terminal();

// True when the text screen is drawn on standard output: it is a terminal
// and TERM is not "dumb".
bool shows_screen(const ConsoleIO& io);

// True unless the terminal belongs to another process group in the
// foreground (a program without a terminal is always in the foreground).
// Async-signal-safe.
bool terminal_in_foreground() noexcept;

// Standard input in raw mode for as long as it lives: no line editing, no
// echo, Enter arrives as CR (13) and Ctrl+J as LF (10). Ctrl+C and the other
// signal keys still signal. Made in the background, it takes effect once the
// program is in the foreground (its read stops the program until then).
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

// The text screen drawn on the terminal, as the console and the terminal
// hold see it.
class ShownScreen {
public:
    // True when console text belongs in the screen (the program has taken
    // it), not in the terminal's own stream of lines.
    virtual bool takes_console_text() const noexcept = 0;
    // Console text as it would go to the terminal (UTF-8 glyphs and the
    // control codes that act), written at the screen's cursor.
    virtual void console_text(std::string_view text) = 0;
    // A line typed at a prompt, which the terminal has echoed with its Enter.
    virtual void line_typed(std::string_view line) = 0;
    // From the signal handlers, so async-signal-safe: the window is ROWS x
    // COLS now (0 when unknown); DRAW when the program has the terminal and
    // the window is to show the screen whole again.
    virtual void window_changed(int rows, int cols, bool draw) noexcept = 0;
    // A started program has the terminal: what the window shows is no longer
    // known, and console text goes to the terminal's stream again.
    virtual void terminal_lent() noexcept = 0;

protected:
    ~ShownScreen() = default;
};

// The screen drawn on the terminal (nullptr: none).
void show_screen(ShownScreen* screen) noexcept;
ShownScreen* shown_screen() noexcept;

struct WindowSize {
    int rows = 0;  // 0: unknown
    int cols = 0;
};

// The window size of standard output as last read.
WindowSize window_size() noexcept;

// Takes the terminal again when the program was continued in the
// background and is in the foreground now; called before every read of it.
void before_terminal_read() noexcept;

// Escape sequences have changed the terminal's colours or cursor: it gets
// them back (colours reset, cursor shown) at every end.
void note_screen_escapes() noexcept;

// The action run first when a signal ends the program, before the terminal
// is given back (the console's gathered output, say); it must be
// async-signal-safe.
void at_signal_end(void (*action)() noexcept) noexcept;

// The terminal as it was found: its mode and, where escape sequences were
// sent, colours reset and cursor shown; nothing from the background.
// Async-signal-safe.
void give_back_terminal() noexcept;

// What a signal handler that ends the program itself runs first: the signal
// end action, then the terminal given back. Async-signal-safe.
void prepare_signal_end() noexcept;

// Holds the handled signals off for as long as it lives, so that no handler
// sees the screen or the terminal mode half changed.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

    // The signal mask from before: what a forked child sets before exec.
    const sigset_t& outside() const { return saved_; }

private:
    sigset_t saved_{};
};

// The terminal lent to a started program for its run: the interrupt key is
// the child's (ignored here meanwhile), and the screen is not drawn.
// SIGTERM, SIGHUP and SIGQUIT are passed on to the child once it is known.
class TerminalLent {
public:
    TerminalLent();
    ~TerminalLent();
    TerminalLent(const TerminalLent&) = delete;
    TerminalLent& operator=(const TerminalLent&) = delete;

    // CHILD runs now; called with the signals held from before the fork.
    void started(pid_t child) noexcept;
    // The child has ended: an ending signal passed on to it meanwhile ends
    // this program too, by the same signal, the terminal given back.
    void child_ended();

private:
    struct sigaction saved_interrupt_ {};
};

}  // namespace host
