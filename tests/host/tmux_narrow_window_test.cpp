// A window of 40 columns shows what one of 80 shows, each row cut at its
// right edge: panels and console lines alike, after a stop in the shell and
// after a started program too. Nothing wraps onto the next row and the last
// column is not written over.
#include <gtest/gtest.h>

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

constexpr int wide = 80, narrow = 40, rows = 25;

// ROW up to COLS columns, trailing blanks dropped; a UTF-8 character (a box
// character) takes one column.
std::string first_columns(const std::string& row, std::size_t cols) {
    std::size_t end = 0;
    for (std::size_t columns = 0; end < row.size() && columns < cols; ++columns) {
        ++end;
        while (end < row.size() && (static_cast<unsigned char>(row[end]) & 0xC0) == 0x80) ++end;
    }
    std::string cut = row.substr(0, end);
    cut.erase(cut.find_last_not_of(' ') + 1);
    return cut;
}

std::vector<std::string> cut_rows(const std::vector<std::string>& rows, std::size_t cols) {
    std::vector<std::string> cut;
    for (const std::string& row : rows) cut.push_back(first_columns(row, cols));
    return cut;
}

// windprep's set-up pass with a KVZ that says it ran; the shell tells the
// exit code once windprep has ended.
void setup_pass_with_kvz(const suite_test::TempDir& dir) {
    prepare_basin(dir, BasinStage::setup_pass);
    dir.write("KVZ", "#!/bin/sh\necho \"KVZ started with $1\"\n");
    fs::permissions(dir / "KVZ", fs::perms::owner_all);
}

const PaneProgram windprep_notice_then_kvz{"windprep 0; echo \"ended $?\"", setup_pass_with_kvz,
                                           "Press ENTER to continue:", "INTERPOLATION"};

// Ctrl+Z at the wait, the shell's screen cleared (Ctrl+L), fg; true once the
// program has drawn its panel again.
bool stop_and_continue(TmuxPane& pane, const PaneProgram& program) {
    if (!stop_to_shell(pane)) return false;
    pane.press("C-l");
    return pane.wait_for_prompt() && pane.command("fg") && pane.wait_for_text(program.panel_text);
}

struct NarrowCase {
    const char* name;
    const PaneProgram& program;
    std::vector<Step> steps;  // typed after the wait, in both windows
    bool stopped_first;       // in the narrow window: Ctrl+Z and fg at the wait first
};

void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.name; }

class NarrowWindow : public ::testing::TestWithParam<NarrowCase> {};

// The same program with the same input in a window of 80 and one of 40
// columns, up to the same point: every row of the narrow window is the wide
// window's row cut at 40 columns.
TEST_P(NarrowWindow, ShowsEachRowOfTheWideWindowCutAtItsEdge) {
    const NarrowCase& c = GetParam();
    ProgramPane w(c.program, wide, rows, StartedBy::shell);
    ASSERT_TRUE(w.pane.started()) << "tmux is needed for this test (Debian package tmux)";
    ASSERT_TRUE(w.reach_wait() && take_steps(w.pane, c.steps)) << testing::PrintToString(w.pane.view());
    const std::vector<std::string> expected = cut_rows(w.pane.settled_view().rows, narrow);

    ProgramPane n(c.program, narrow, rows, StartedBy::shell);
    ASSERT_TRUE(n.reach_wait()) << testing::PrintToString(n.pane.view());
    if (c.stopped_first) {
        ASSERT_TRUE(stop_and_continue(n.pane, c.program)) << testing::PrintToString(n.pane.view());
    }
    ASSERT_TRUE(take_steps(n.pane, c.steps)) << testing::PrintToString(n.pane.view());
    EXPECT_TRUE(n.pane.wait_until([&](const PaneView& v) { return v.rows == expected; }))
        << "expected:\n" << testing::PrintToString(PaneView{expected, {}}) << "shown:\n"
        << testing::PrintToString(n.pane.view());
}

INSTANTIATE_TEST_SUITE_P(
    terminal, NarrowWindow,
    ::testing::Values(NarrowCase{"topoprep_warning", topoprep_warning, {}, false},
                      NarrowCase{"windprep_notice", windprep_notice, {}, false},
                      NarrowCase{"topoprep_console_lines", topoprep_warning, {{"\r", "(Y/N):"}}, false},
                      NarrowCase{"topoprep_console_lines_after_a_stop", topoprep_warning, {{"\r", "(Y/N):"}}, true},
                      NarrowCase{"windprep_end_after_kvz", windprep_notice_then_kvz,
                                 {{"\r", "KVZ started with 1"}, {"", "ended 0"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal_test
