/*
 * Starts programs in tmux panes and brings them to the point where they wait for the user. Each
 * PaneProgram joins a command to the function that fills its directory and the text that marks its
 * wait. A ProgramPane is built first, then reach_wait confirms the wait, and only then do typed
 * steps or a stop with Ctrl+Z meet a program ready for them.
 */
#include "tests/host/pane_programs.hpp"

#include "tests/host/prepared_basin.hpp"

namespace terminal_test {
namespace {

// Wrappers of one argument, because PaneProgram::prepare is a plain function pointer and cannot
// carry a stage.
void fresh_basin(const suite_test::TempDir& dir) { prepare_basin(dir, BasinStage::topoprep); }
void setup_pass(const suite_test::TempDir& dir) { prepare_basin(dir, BasinStage::setup_pass); }
void scaling_pass(const suite_test::TempDir& dir) { prepare_basin(dir, BasinStage::scaling_pass); }

// Message group 1, three lines and a wait for Enter, in PAGELA's colours.
void message_page(const suite_test::TempDir& dir) {
    dir.write("INDCOL.DAT", suite_test::crlf({"1 15"}));
    dir.write("RECENICE.AUX", suite_test::crlf({"   3   0", "The first line of the message page", "the second line",
                                                "the third line"}));
}

std::string command_line(const PaneProgram& program, StartedBy by) {
    // The pane starts without the program here; reach_wait types its command later.
    if (by == StartedBy::shell) return interactive_shell();
    return suite_test::program_path("").string() + program.command;  // the bin folder ends in a separator
}

}  // namespace

const PaneProgram topoprep_warning{"topoprep", fresh_basin, "Press ENTER to continue", "WARNING!"};
const PaneProgram windprep_notice{"windprep 0", setup_pass, "Press ENTER to continue:", "INTERPOLATION"};
const PaneProgram windprep_question{"windprep 1", scaling_pass, "(Y/N):", "carry out such scaling?"};
const PaneProgram pagela_page{"pagela 1", message_page, "Press ENTER to continue", "the second line"};

// The comma expression fills the directory before the pane starts in it, which relies on dir being
// declared before pane. The program is kept by reference, so P must outlive this object.
ProgramPane::ProgramPane(const PaneProgram& p, int cols, int rows, StartedBy started_by)
    : program(p), by(started_by), pane((p.prepare(dir), dir.path()), command_line(p, started_by), cols, rows) {}

bool ProgramPane::reach_wait() {
    if (by == StartedBy::shell && !(pane.wait_for_prompt() && pane.command(program.command))) return false;
    return pane.wait_for_text(program.waits_at).has_value();
}

bool take_steps(TmuxPane& pane, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        // An empty string types nothing, so such a step only waits.
        if (*step.typed) pane.type(step.typed);
        if (step.then_shows && !pane.wait_for_text(step.then_shows)) return false;
    }
    return true;
}

bool stop_to_shell(TmuxPane& pane) {
    pane.press("C-z");
    return pane.wait_for_text("Stopped") && pane.wait_for_prompt();
}

}  // namespace terminal_test
