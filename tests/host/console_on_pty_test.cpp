// The console of a program on a pseudo-terminal: its text goes to standard
// output whatever standard error is, and a floating-point trap gives the
// terminal back before the run-time error ends the program.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/prepared_basin.hpp"
#include "tests/host/pty_run.hpp"
#include "tests/support/test_support.hpp"

namespace terminal_test {
namespace {

// Console text on a terminal goes to standard output: with standard error
// sent to a file, the text shows on the terminal and the file stays empty.
TEST(ConsoleOnPty, TextShowsOnTheTerminalWithStandardErrorElsewhere) {
    suite_test::TempDir dir;
    const std::string probe = suite_test::program_path("records_probe").string();
    PtyRun run(dir.path(), "/bin/sh", {"-c", "exec '" + probe + "' none 2>ERR.TXT"});
    auto status = run.wait_for_status();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind, RunStatus::exited);
    EXPECT_EQ(status->number, 0);
    for (const char* text : {"probe", "     1.00  1"}) EXPECT_NE(run.output().find(text), std::string::npos) << text;
    EXPECT_EQ(dir.read("ERR.TXT"), "");
}

// windprep's scaling pass with a factor whose product overflows a 32-bit
// real: the trap shows the cursor that the panel hid, gives the terminal
// its mode back and ends the program with the overflow error.
TEST(ConsoleOnPty, FloatingPointTrapGivesTheTerminalBack) {
    constexpr std::string_view cursor_hidden = "\x1b[?25l", cursor_shown = "\x1b[?25h";
    suite_test::TempDir dir;
    prepare_basin(dir, BasinStage::scaling_pass);
    std::string grid = dir.read("DRAGA1.AUX");
    dir.write("DRAGA1.AUX", " .99E+38" + grid.substr(8));  // the first value near the largest real
    PtyRun run(dir.path(), suite_test::program_path("windprep").string(), {"1"});
    ASSERT_TRUE(run.wait_for_output("(Y/N):")) << run.output();
    ASSERT_TRUE(run.wait_for_raw_mode(true));
    run.type("y");
    ASSERT_TRUE(run.wait_for_output("Press ENTER to continue")) << run.output();
    run.type("\r");
    ASSERT_TRUE(run.wait_for_output("scaling factor:")) << run.output();
    run.type("1E38\r");
    auto status = run.wait_for_status();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind, RunStatus::exited);
    EXPECT_EQ(status->number, 128 + 4);  // overflow
    EXPECT_TRUE(same_mode(run.mode(), run.mode_found()));
    const std::string& out = run.output();
    std::size_t hidden = out.rfind(cursor_hidden);
    ASSERT_NE(hidden, std::string::npos);
    EXPECT_NE(out.find(cursor_shown, hidden), std::string::npos) << out.substr(hidden);
    EXPECT_NE(out.find("run-time error M6104: MATH", hidden), std::string::npos) << out.substr(hidden);
}

}  // namespace
}  // namespace terminal_test
