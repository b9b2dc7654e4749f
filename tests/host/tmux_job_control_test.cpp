// A program in a shell's job control, in a real terminal emulator (tmux):
// stopped, put in the background and killed there, it ends by the signal and
// leaves the shell's terminal as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/pane_programs.hpp"
#include "tests/host/tmux_pane.hpp"

namespace terminal_test {
namespace {

// windprep at its notice: Ctrl+Z, bg, kill %1. It ends by SIGTERM, no job
// is left, and the shell's terminal has its line editing and echo.
TEST(ShellJobControl, KillEndsAProgramPutInTheBackground) {
    ProgramPane s(windprep_notice, 80, 25, StartedBy::shell);
    TmuxPane& shell = s.pane;
    ASSERT_TRUE(shell.started()) << "tmux is needed for this test (Debian package tmux)";
    ASSERT_TRUE(s.reach_wait()) << testing::PrintToString(shell.view());
    ASSERT_TRUE(stop_to_shell(shell)) << testing::PrintToString(shell.view());
    ASSERT_TRUE(shell.command("bg") && shell.wait_for_prompt()) << testing::PrintToString(shell.view());
    ASSERT_TRUE(shell.command("kill %1") && shell.wait_for_prompt()) << testing::PrintToString(shell.view());
    // The shell tells of the job's end at a prompt once it has seen it; an
    // end by SIGTERM it calls "Terminated". Each "jobs" gives it a prompt.
    auto shows_terminated = [&] {
        for (const std::string& row : shell.view().rows)
            if (row.find("Terminated") != std::string::npos) return true;
        return false;
    };
    bool terminated = shows_terminated();
    for (int look = 0; look < 100 && !terminated; ++look) {
        if (!(shell.command("jobs") && shell.wait_for_prompt())) break;
        terminated = shows_terminated();
    }
    EXPECT_TRUE(terminated) << testing::PrintToString(shell.view());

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
