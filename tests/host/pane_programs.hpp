// The suite's programs at their waits, as the tmux tests start them: in a
// directory prepared for them, as the pane's program or typed in a shell.
#pragma once

#include <string>
#include <vector>

#include "tests/host/tmux_pane.hpp"
#include "tests/support/test_support.hpp"

namespace terminal_test {

struct PaneProgram {
    const char* command;  // as typed, the built programs on the PATH
    void (*prepare)(const suite_test::TempDir& dir);
    const char* waits_at;    // shown once it waits
    const char* panel_text;  // shown inside its panel
};

extern const PaneProgram topoprep_warning;   // a line prompt below a panel
extern const PaneProgram windprep_notice;    // a key wait below a panel
extern const PaneProgram windprep_question;  // a key wait inside a panel
extern const PaneProgram pagela_page;        // a line prompt below a box of messages

enum class StartedBy { pane, shell };

// A directory prepared for a program and a pane in it that runs the program,
// or an interactive shell in which the program is typed.
struct ProgramPane {
    ProgramPane(const PaneProgram& program, int cols, int rows, StartedBy by = StartedBy::pane);
    // Starts the program in the shell, if that is how it is started, and
    // waits until it shows its wait.
    bool reach_wait();

    const PaneProgram& program;
    const StartedBy by;
    suite_test::TempDir dir;
    TmuxPane pane;
};

// A key or text typed (unless empty) and, unless null, the text shown after it.
struct Step {
    const char* typed;  // "\r" is Enter
    const char* then_shows;
};

// Types each step and waits for what it shows; false at the first that
// does not come.
bool take_steps(TmuxPane& pane, const std::vector<Step>& steps);

// Stops the program in the foreground of a shell pane with Ctrl+Z; true once
// the shell has said so (the first stop in the pane) and shows its prompt.
bool stop_to_shell(TmuxPane& pane);

}  // namespace terminal_test
