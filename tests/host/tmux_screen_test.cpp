// What the user sees of a text panel in a real terminal emulator (tmux): a
// window smaller than the screen shows it clipped, with no wrapped or
// scrolled line, and the rows that hold the cursor; after a stop in a shell
// or a window change the whole screen is drawn again as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/pane_programs.hpp"
#include "tests/host/prepared_basin.hpp"
#include "tests/host/tmux_pane.hpp"
#include "tests/support/test_support.hpp"

namespace fs = std::filesystem;

namespace terminal_test {
namespace {

constexpr const char* tmux_needed = "tmux is needed for this test (Debian package tmux)";

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string top_left = "\xE2\x95\x94", top_right = "\xE2\x95\x97", across = "\xE2\x95\x90";
const std::string scaling_question = std::string(9, ' ') + "Do you wish to carry out such scaling? (Y/N):";

// windprep's scaling question: a panel of rows 6 to 20 and columns 10 to 73,
// the question on row 20, shown in a window of 60 x 20, then of 80 x 25.
TEST(TmuxScreen, SmallWindowClipsThePanelAndAWindowChangeDrawsItAgain) {
    ProgramPane s(windprep_question, 60, 20);
    TmuxPane& tmux = s.pane;
    ASSERT_TRUE(tmux.started()) << tmux_needed;
    ASSERT_TRUE(tmux.wait_for_row(20, scaling_question));
    std::vector<std::string> shown = tmux.rows();
    ASSERT_EQ(shown.size(), 20u);
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(shown[row - 1], "") << "row " << row;
    EXPECT_EQ(shown[7], std::string(11, ' ') + top_left + repeated(across, 48));  // clipped at column 60
    EXPECT_EQ(shown[8], std::string(11, ' ') + "\xE2\x95\x91");                  // nothing wrapped onto it
    EXPECT_EQ(shown[10], std::string(11, ' ') + "\xE2\x95\x91   The initailly dedfined boundary values of flo");

    tmux.reset();
    tmux.resize(80, 25);
    EXPECT_TRUE(tmux.wait_for_row(8, std::string(11, ' ') + top_left + repeated(across, 58) + top_right))
        << testing::PrintToString(tmux.rows());
    EXPECT_TRUE(tmux.wait_for_row(20, scaling_question));
    EXPECT_TRUE(tmux.wait_for_row(21, ""));
}

// Console lines longer than a window of 60 columns are cut at its edge, so
// the lines of bandsolve's capacity report (70 characters) stay one to a row.
TEST(TmuxScreen, SmallWindowCutsLongConsoleLines) {
    suite_test::TempDir dir;
    prepare_basin(dir, BasinStage::bandsolve);
    TmuxPane tmux(dir.path(), suite_test::program_path("bandsolve").string(), 60, 20);
    ASSERT_TRUE(tmux.started()) << tmux_needed;
    const std::string knots = "number of knots:                  165        1500";
    const std::string entries = "entries of stifness matrix:      3795      115000";
    // Both records shown, then one look at the pane: the second stands on the
    // row right below the first, with no wrapped remainder between them.
    ASSERT_TRUE(tmux.wait_for_line(entries)) << testing::PrintToString(tmux.rows());
    std::vector<std::string> shown = tmux.rows();
    auto at = std::find(shown.begin(), shown.end(), knots);
    ASSERT_NE(at, shown.end()) << testing::PrintToString(shown);
    ASSERT_NE(at + 1, shown.end());
    EXPECT_EQ(at[1], entries) << testing::PrintToString(shown);
}

// A window of 15 rows shows the rows that hold the cursor: the question on
// row 20 of the screen, the cursor standing on it.
TEST(TmuxScreen, ShortWindowShowsTheRowOfTheCursor) {
    ProgramPane s(windprep_question, 80, 15);
    ASSERT_TRUE(s.pane.started()) << tmux_needed;
    auto row = s.pane.wait_for_line(scaling_question);
    ASSERT_TRUE(row) << testing::PrintToString(s.pane.view());
    EXPECT_EQ(s.pane.settled_view().cursor.y, static_cast<int>(*row)) << testing::PrintToString(s.pane.view());
}

struct StopCase {
    const char* name;
    const PaneProgram& program;
    std::vector<Step> to_end;  // typed after the wait until the program ends
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopInAShell : public ::testing::TestWithParam<StopCase> {};

// Ctrl+Z at a wait, a listing longer than the window, fg: the program draws
// its whole screen again, every row and the cursor as before the stop.
TEST_P(StopInAShell, ForegroundAgainShowsTheScreenAsBeforeTheStop) {
    const StopCase& c = GetParam();
    ProgramPane s(c.program, 80, 25, StartedBy::shell);
    ASSERT_TRUE(s.pane.started()) << tmux_needed;
    ASSERT_TRUE(s.reach_wait()) << testing::PrintToString(s.pane.view());
    const PaneView before = s.pane.settled_view();
    ASSERT_TRUE(stop_to_shell(s.pane)) << testing::PrintToString(s.pane.view());
    ASSERT_TRUE(s.pane.command("ls -l /usr/bin | head -60"));
    ASSERT_TRUE(s.pane.wait_for_prompt()) << testing::PrintToString(s.pane.view());
    ASSERT_TRUE(s.pane.command("fg"));
    EXPECT_TRUE(s.pane.wait_for_view(before))
        << "before the stop:\n" << testing::PrintToString(before) << "now:\n" << testing::PrintToString(s.pane.view());

    ASSERT_TRUE(take_steps(s.pane, c.to_end)) << testing::PrintToString(s.pane.view());
    ASSERT_TRUE(s.pane.wait_for_prompt()) << testing::PrintToString(s.pane.view());
    ASSERT_TRUE(s.pane.command("echo \"ended $?\""));
    EXPECT_TRUE(s.pane.wait_for_line("ended 0")) << testing::PrintToString(s.pane.view());
}

INSTANTIATE_TEST_SUITE_P(
    terminal, StopInAShell,
    ::testing::Values(StopCase{"topoprep_warning", topoprep_warning, {{"\r", "(Y/N):"}, {"y\r", nullptr}}},
                      StopCase{"windprep_notice", windprep_notice, {{"\r", nullptr}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResizeCase {
    const char* name;
    const PaneProgram& program;
    std::string clipped_top;  // the top of its panel in a window of 60 columns
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class WindowChange : public ::testing::TestWithParam<ResizeCase> {};

// A window shrunk to 60 x 20 and grown back to 80 x 25 shows every row and
// the cursor as before, nothing left of the small window's drawing.
TEST_P(WindowChange, ShrunkAndGrownBackShowsTheScreenAsBefore) {
    const ResizeCase& c = GetParam();
    ProgramPane s(c.program, 80, 25);
    ASSERT_TRUE(s.pane.started()) << tmux_needed;
    ASSERT_TRUE(s.reach_wait()) << testing::PrintToString(s.pane.view());
    const PaneView before = s.pane.settled_view();
    s.pane.resize(60, 20);
    ASSERT_TRUE(s.pane.wait_for_line(c.clipped_top)) << testing::PrintToString(s.pane.view());
    s.pane.resize(80, 25);
    EXPECT_TRUE(s.pane.wait_for_view(before))
        << "before:\n" << testing::PrintToString(before) << "now:\n" << testing::PrintToString(s.pane.view());
    s.pane.type("\r");
    EXPECT_EQ(s.pane.wait_for_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    terminal, WindowChange,
    ::testing::Values(ResizeCase{"windprep_notice", windprep_notice, std::string(11, ' ') + top_left + repeated(across, 48)},
                      ResizeCase{"pagela_page", pagela_page, std::string(3, ' ') + top_left + repeated(across, 56)}),
    [](const auto& info) { return std::string(info.param.name); });

// The user data file named in DOMAIN.AUX's first line; blank, topoprep asks
// for it at the console.
const std::string typed_name = "depth_samples_of_the_example_basin.dat";

void samples_unnamed(const suite_test::TempDir& dir) {
    prepare_basin(dir, BasinStage::topoprep);
    std::string domain = dir.read("DOMAIN.AUX");
    dir.write("DOMAIN.AUX", "\r\n" + domain.substr(domain.find('\n') + 1));
    fs::copy_file(dir / "BASIN.DAT", dir / typed_name);
}

const PaneProgram topoprep_asking_name{"topoprep", samples_unnamed, "Press ENTER to continue", "WARNING!"};

// The rows (of single-byte characters) joined where a row fills the window,
// so a line wrapped onto the next row reads as one.
std::string joined_lines(const std::vector<std::string>& rows, std::size_t cols) {
    std::string text;
    for (const std::string& row : rows) text += row.size() == cols ? row : row + "\n";
    return text;
}

// A file name typed at a line prompt past the right edge of a window of 40
// columns stays visible whole, wrapped or not; the program then reads it.
TEST(TmuxScreen, NameTypedPastTheRightEdgeStaysVisible) {
    ProgramPane s(topoprep_asking_name, 40, 25);
    ASSERT_TRUE(s.pane.started()) << tmux_needed;
    ASSERT_TRUE(s.reach_wait()) << testing::PrintToString(s.pane.view());
    s.pane.type("\r");
    ASSERT_TRUE(s.pane.wait_for_text("UNIT 8?")) << testing::PrintToString(s.pane.view());
    s.pane.type(typed_name);
    EXPECT_TRUE(s.pane.wait_until([](const PaneView& v) {
        return joined_lines(v.rows, 40).find(typed_name) != std::string::npos;
    })) << testing::PrintToString(s.pane.view());
    ASSERT_TRUE(take_steps(s.pane, {{"\r", "(Y/N):"}, {"y\r", nullptr}})) << testing::PrintToString(s.pane.view());
    EXPECT_EQ(s.pane.wait_for_exit(), 0);
}

}  // namespace
}  // namespace terminal_test
