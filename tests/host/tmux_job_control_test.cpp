// A program in a shell's job control, in a real terminal emulator (tmux):
// stopped, put in the background and killed there, it ends by the signal and
// leaves the shell's terminal as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/pane_programs.hpp"
#include "tests/host/tmux_pane.hpp"

namespace terminal_test {
namespace {

// True once the shell tells of the job in STATE, on a window cleared by the
// last command. bash learns of a child's stop or end from SIGCHLD, which it
// can miss on a loaded machine; a command it waits for in the foreground makes
// it collect every child's state first, so "jobs" is run after one.
bool job_shows(TmuxPane& shell, const std::string& state) {
    for (int look = 0; look < 50; ++look) {
        for (const std::string& row : shell.view().rows)
            if (row.find(state) != std::string::npos) return true;
        if (!(shell.command("clear; /bin/true; jobs") && shell.wait_for_prompt())) return false;
    }
    return false;
}

// windprep at its notice: Ctrl+Z, bg (its key wait stops it again), kill %1.
// It ends by SIGTERM, no job is left, and the shell's terminal has its line
// editing and echo.
TEST(ShellJobControl, KillEndsAProgramPutInTheBackground) {
    ProgramPane s(windprep_notice, 80, 25, StartedBy::shell);
    TmuxPane& shell = s.pane;
    ASSERT_TRUE(shell.started()) << "tmux is needed for this test (Debian package tmux)";
    ASSERT_TRUE(s.reach_wait()) << testing::PrintToString(shell.view());
    ASSERT_TRUE(stop_to_shell(shell)) << testing::PrintToString(shell.view());
    ASSERT_TRUE(shell.command("clear; bg") && shell.wait_for_prompt()) << testing::PrintToString(shell.view());
    ASSERT_TRUE(job_shows(shell, "Stopped")) << testing::PrintToString(shell.view());
    ASSERT_TRUE(shell.command("clear; kill %1") && shell.wait_for_prompt()) << testing::PrintToString(shell.view());
    EXPECT_TRUE(job_shows(shell, "Terminated")) << testing::PrintToString(shell.view());

    const std::string listing = "jobs; echo \"end of jobs\"";
    ASSERT_TRUE(shell.wait_for_prompt() && shell.command(listing));
    auto end = shell.wait_for_line("end of jobs");
    ASSERT_TRUE(end && *end > 0) << testing::PrintToString(shell.view());
    EXPECT_EQ(shell.rows()[*end - 1], "$ " + listing) << testing::PrintToString(shell.view());

    ASSERT_TRUE(shell.wait_for_prompt() &&
                shell.command("stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo | paste -sd' '"));
    EXPECT_TRUE(shell.wait_for_line("icanon echo")) << testing::PrintToString(shell.view());
}

}  // namespace
}  // namespace terminal_test
