// The built vidkaptr program: the install prompt on the console, Enter to
// end it; "-D" prints nothing.
#include <gtest/gtest.h>

#include "tests/support/test_support.hpp"

namespace {

// An argument of a single blank still leads to the install, and the text typed before Enter has no
// effect on the result.
TEST(VidkaptrRun, InstallShowsThePromptAndEndsAtEnter) {
    suite_test::TempDir dir;
    suite_test::RunResult r = suite_test::run(dir.path(), "vidkaptr", {" "}, "x\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "\r\n\r\nWhen the colour illustration is finished it can be saved\r\n"
              "by pressing: Ctrl+left_shift\r\n\r\n\r\nPress ENTER to continue\r\n");
    EXPECT_EQ(r.err, "");
}

// Standard input is left out here: unlike the install, this run ends without asking for Enter.
TEST(VidkaptrRun, DashDPrintsNothing) {
    suite_test::TempDir dir;
    suite_test::RunResult r = suite_test::run(dir.path(), "vidkaptr", {"-D"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// Empty input means end of file at the prompt. The prompt is still printed, but the exit code is
// 1, which separates this end from Enter's 0.
TEST(VidkaptrRun, TheConsoleClosingAtThePromptEndsTheRun) {
    suite_test::TempDir dir;
    suite_test::RunResult r = suite_test::run(dir.path(), "vidkaptr", {}, "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("Press ENTER to continue\r\n"), std::string::npos);
}

}  // namespace
