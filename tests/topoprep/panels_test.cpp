// The text panels of topoprep on the cell model of the screen, seen at each
// console read while the panel is up.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/console_io.hpp"
#include "host/text_screen.hpp"
#include "tests/support/in_process.hpp"
#include "tests/support/test_support.hpp"
#include "tests/topoprep/fixtures.hpp"
#include "topoprep/topoprep.hpp"

namespace topoprep_test {
namespace {

using Rows = std::array<std::string, host::TextScreen::rows>;

// A scripted console that copies the screen whenever a line is read.
class SnapshotConsole : public host::ScriptedConsole {
public:
    // Only a reference to the screen is kept, so the screen must outlive the console.
    SnapshotConsole(std::string input, const host::TextScreen& screen)
        : host::ScriptedConsole(std::move(input)), screen_(screen) {}
    // The copy is taken before the line is handed over, so it shows what a user would see while
    // the program waits. Each call adds one snapshot, even when the input has run out, so their
    // number is the number of reads.
    std::optional<std::string> read_line() override {
        Rows rows;
        // Screen rows count from 1, the array from 0.
        for (int r = 1; r <= host::TextScreen::rows; ++r) rows[r - 1] = screen_.row_text(r);
        snapshots.push_back(rows);
        // Row 12, column 30 lies within the second text line; row 6, column 15 is the panel's top
        // left cell, in the blank margin outside the border.
        attr_inside.push_back(screen_.cell(12, 30).attr);
        attr_corner.push_back(screen_.cell(6, 15).attr);
        return host::ScriptedConsole::read_line();
    }
    std::vector<Rows> snapshots;
    std::vector<unsigned char> attr_inside, attr_corner;

private:
    const host::TextScreen& screen_;
};

// The 80-character screen rows 6 to 19 of a panel with its five texts.
std::vector<std::string> panel_rows(const std::array<std::string, 5>& texts) {
    // Borders here are single bytes, unlike the UTF-8 of box_lines, so string length equals screen
    // columns: 2 + 1 + 37 + 1 + 2 = 43, and with 14 blanks before and 23 after, 80.
    const std::string side = "  \xBA" + std::string(37, ' ') + "\xBA  ";
    std::vector<std::string> lines = {std::string(43, ' '), std::string(43, ' '),
                                      "  \xC9" + std::string(37, '\xCD') + "\xBB  ", side, side};
    for (const auto& text : texts) {
        std::string line = side;
        // Each text must be exactly 30 characters: with the blank it fills the 31 replaced places,
        // and another length would push the right border away. Index 6 after 14 blanks is column
        // 21.
        line.replace(6, 31, text + " ");  // column 21 of the screen
        lines.push_back(line);
    }
    // Five rows above, five texts and these four make the 14 rows from 6 to 19.
    lines.insert(lines.end(), {side, side, "  \xC8" + std::string(37, '\xCD') + "\xBC  ", std::string(43, ' ')});
    for (auto& line : lines) line = std::string(14, ' ') + line + std::string(23, ' ');
    return lines;
}

const std::array<std::string, 5> question_texts = {
    "If you are unsatisfied  either", "by the way that the region has", "been cut or the  open boundary",
    "       has been defined,      ", "YOU CAN  ABORT THE PROCESSING."};
const std::array<std::string, 5> warning_texts = {
    "          WARNING!            ", "In this version of VELMARO and", "VELMARO bottom is flat and its",
    "depth is the average values of", "        data on depth.        "};

void expect_panel(const Rows& rows, const std::array<std::string, 5>& texts) {
    const std::vector<std::string> expected = panel_rows(texts);
    // Rows outside the panel must be blank, so remains of earlier output fail the test too.
    for (int r = 1; r <= 25; ++r) {
        const bool in_panel = r >= 6 && r <= 19;
        EXPECT_EQ(rows[r - 1], in_panel ? expected[r - 6] : std::string(80, ' ')) << "row " << r;
    }
}

// The screen is declared before the console that refers to it, and so is destroyed after it. Both
// belong to the test, not to the platform, and can be examined once the run is over.
struct PanelRun {
    explicit PanelRun(std::string input) : io(std::move(input), screen) {}
    host::TextScreen screen;
    SnapshotConsole io;
    int exit_code = -1;
};

// The directory and the platform go away on return; the snapshots, screen and exit code stay in
// RUN.
void run_in_process(const Files& files, PanelRun& run) {
    suite_test::TempDir dir;
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    suite_test::InProcess platform(run.io, run.screen, dir.path());
    run.exit_code = platform.run(topoprep_main);
}

// The sample at 50 50 lies far outside the frame, so none is accepted and the run ends with a box
// that waits for Enter.
const Files samples = sample_files({"H, 50 50 1"});

TEST(TopoprepPanels, WarningPanelAloneWithoutBoundaryFlag) {
    PanelRun run("\n\n");
    run_in_process(samples, run);
    EXPECT_EQ(run.exit_code, 0);
    // An assertion, since the lines below index the snapshots.
    ASSERT_EQ(run.io.snapshots.size(), 2u);  // the warning's Enter, the box's Enter
    expect_panel(run.io.snapshots[0], warning_texts);
    // The colour file's "1 14" gives background 1 and foreground 14: 1 * 16 + 14 = 0x1E.
    EXPECT_EQ(run.io.attr_inside[0], 0x1E);
    EXPECT_EQ(run.io.attr_corner[0], 0x1E);
    // The mode reset after the warning leaves the screen clear for the box.
    for (const auto& row : run.io.snapshots[1]) EXPECT_EQ(row, std::string(80, ' '));
    EXPECT_EQ(run.screen.restore_count(), 2);
}

TEST(TopoprepPanels, BoundaryQuestionFirstThenWarning) {
    Files files = samples;
    files.push_back({"OPBOUN.AUX", ""});
    // Colours other than those of the first test show that they come from the file: 4 * 16 + 15 =
    // 0x4F.
    files[0].second = "4 15\r\n";
    // One line for each read: y to the question, Enter for the warning, Enter for the box.
    PanelRun run("y\n\n\n");
    run_in_process(files, run);
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.io.snapshots.size(), 3u);
    expect_panel(run.io.snapshots[0], question_texts);
    EXPECT_EQ(run.io.attr_inside[0], 0x4F);
    expect_panel(run.io.snapshots[1], warning_texts);
    EXPECT_EQ(run.io.attr_inside[1], 0x4F);  // the colours read once stay in force
    EXPECT_EQ(run.io.attr_corner[1], 0x4F);
}

TEST(TopoprepPanels, AbortLeavesTheQuestionPanel) {
    Files files = samples;
    files.push_back({"OPBOUN.AUX", ""});
    PanelRun run("n\n");
    run_in_process(files, run);
    EXPECT_EQ(run.exit_code, 0);
    // A single read means that the run ended at the question, with no warning panel after it.
    ASSERT_EQ(run.io.snapshots.size(), 1u);
    expect_panel(run.io.snapshots[0], question_texts);
    // No mode reset took place, so the panel is still on the screen when the program ends.
    EXPECT_EQ(run.screen.restore_count(), 0);
}

}  // namespace
}  // namespace topoprep_test
