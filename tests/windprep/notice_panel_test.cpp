// The interpolation notice on the text screen, run in-process.
#include <gtest/gtest.h>

#include "tests/windprep/expected.hpp"
#include "tests/windprep/in_process.hpp"
#include "tests/windprep/windprep_case.hpp"

namespace windprep_test {
namespace {


TEST(WindprepNoticePanel, DrawnInTheColourFileColoursUntilEnter)
{
    WindCase c;
    const auto r = run_in_process(c.path().string(), {"0"}, "q\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.commands, std::vector<std::string>{"KVZ.EXE 1"});
    ASSERT_TRUE(r.at_first_key);
    const host::TextScreen& s = *r.at_first_key;

    const std::vector<std::string> rows = {
        panel_blank, panel_blank, panel_top, panel_side, panel_side,
        panel_side_with("                  INTERPOLATION"),
        panel_side_with("An illustration of wind-velocities is carried out"),
        panel_side_with("in the following drawing. If you find the result"),
        panel_side_with(" unsatisfactory you can  ABORT  the precessing."),
        panel_side, panel_side, panel_bottom, panel_blank, padded("Press ENTER to continue:", 64)};
    for (int row = 6; row <= 19; ++row) {
        EXPECT_EQ(panel_text(s, row), rows[static_cast<std::size_t>(row - 6)]) << "row " << row;
        EXPECT_TRUE(panel_attribute(s, row, 0x1E)) << "row " << row;  // background 1, text 14
    }
    // Outside the panel the screen is as the clear left it, in the colours of the start.
    for (int row : {1, 5, 20, 25})
        EXPECT_EQ(s.row_text(row), std::string(80, ' '));
    EXPECT_EQ(s.cell(10, 9).attr, 0x07);
    EXPECT_EQ(s.cell(10, 74).attr, 0x07);
    EXPECT_TRUE(s.cursor_hidden());
    EXPECT_EQ(s.restore_count(), 0);

    // After Enter: back to the start-up mode, then the run parameter file.
    EXPECT_EQ(r.screen->restore_count(), 1);
    EXPECT_EQ(r.screen->row_text(11), std::string(80, ' '));
    EXPECT_EQ(c.read("PARAMS.AUX"), default_params_1);
}

// Extended keys give scan code + 128 and never end the wait; a key with the
// character code 13 does.
TEST(WindprepNoticePanel, ExtendedKeysDoNotEndTheWait)
{
    WindCase c;
    const auto waiting = run_in_process(c.path().string(), {"0"}, "\x1bOP\x1b[A", true);
    EXPECT_EQ(waiting.exit_code, 1);
    EXPECT_NE(waiting.err.find("F6501: READ(CON)"), std::string::npos) << waiting.err;
    EXPECT_FALSE(c.exists("PARAMS.AUX"));

    std::filesystem::remove(c / "REZUL.AUX");
    std::filesystem::remove(c / "LEGEND.AUX");
    std::filesystem::remove(c / "DESNA.AUX");
    const auto ended = run_in_process(c.path().string(), {"0"}, "\x1bOP\r", true);
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    EXPECT_EQ(c.read("PARAMS.AUX"), default_params_1);
}

// Without the colour file the screen stays cleared with the cursor hidden and
// no run parameter file is written.
TEST(WindprepNoticePanel, MissingColourFile)
{
    WindCase c;
    std::filesystem::remove(c / "INDCOL.DAT");
    const auto r = run_in_process(c.path().string(), {"0"}, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.commands, std::vector<std::string>{"KVZ.EXE 1"});
    EXPECT_TRUE(r.screen->cursor_hidden());
    EXPECT_EQ(r.screen->restore_count(), 0);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(r.screen->row_text(row), std::string(80, ' '));
    EXPECT_FALSE(c.exists("PARAMS.AUX"));
}

}  // namespace
}  // namespace windprep_test
