// PAGELA run in-process on a scripted console and the text screen's cell model.
#include <gtest/gtest.h>

#include <optional>

#include "common/runtime_stop.hpp"
#include "host/console_io.hpp"
#include "host/text_screen.hpp"
#include "pagela/message_page.hpp"
#include "tests/pagela/fixtures.hpp"
#include "tests/support/in_process.hpp"

namespace {

using namespace pagela_test;
using suite_test::crlf;

// Colours in force before PAGELA runs, and those of the colour file "1 14".
constexpr unsigned char start_attr = 0x25;
// The high four bits are the background and the low four the text colour: 1*16+14 = 0x1E. The
// start colours 2 and 5 give 0x25 in the same way.
constexpr unsigned char panel_attr = 0x1E;
// Its presence on row 1 tells a screen left alone from one that was cleared.
const std::string marker = "SCREEN BEFORE PAGELA";

// 71 characters with the blanks at both ends, the width of screen columns 3-73. side() comes to
// the same 3+66+2 = 71; expect_panel relies on it.
std::string top() { return " \xC9" + std::string(67, '\xCD') + "\xBB "; }
std::string bottom() { return " \xC8" + std::string(67, '\xCD') + "\xBC "; }
std::string side(std::string text) {
    // Cuts a longer text and pads a shorter one, as the panel shows both at one width.
    text.resize(66, ' ');
    return " \xBA " + text + "\xBA ";
}

// The READ ran past the end of the file; FILE may also be CON, when the typed input runs out.
std::string read_error(const char* file) { return rec::io_stop_message(rec::err::past_end, rec::Stmt::READ, file); }
std::string bad_integer(const char* file) {
    return rec::io_stop_message(rec::err::bad_integer, rec::Stmt::READ, file);
}

// How far the run got. A failure while groups are passed over leaves the screen untouched; the
// clearing comes before the colour file is used, and the top border before the chosen header is
// read. A run that stops later therefore leaves a cleared screen, perhaps with part of the panel.
enum class Screen { untouched, cleared };

struct PageCase {
    const char* name;
    std::vector<std::string> args;
    // std::nullopt means no file at all, which ends quietly; an empty string is a file without
    // lines.
    std::optional<std::string> messages;  // RECENICE.AUX; absent when empty
    std::string input;
    int exit_code;
    std::string out;
    std::string err;
    Screen screen;
    std::vector<std::string> panel;  // lines expected from row 4 down, at column 3
    // The last member and the one with a default, so that a case can leave it out. std::nullopt
    // runs without INDCOL.DAT.
    std::optional<std::string> colours = "1 14";
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// Console and screen are kept here, outside run_page, because they are examined after the platform
// and its directory are gone.
struct PageRun {
    int exit_code = -1;
    host::ScriptedConsole io;
    host::TextScreen screen;
};

// The screen as the program finds it: colours set and a marker on row 1.
void prepare_screen(host::TextScreen& screen) {
    // Set before the marker is written, so that its cells carry the start colours as well.
    screen.set_background(2);
    screen.set_text_colour(5);
    screen.set_text_position(1, 1);
    screen.out_text(marker);
}

void run_page(const PageCase& c, PageRun& run) {
    suite_test::TempDir dir;
    if (c.messages) dir.write("RECENICE.AUX", *c.messages);
    if (c.colours) dir.write("INDCOL.DAT", *c.colours);
    // The scripted input and the prepared screen have to be in place before the platform is built
    // on them.
    run.io = host::ScriptedConsole(c.input);
    prepare_screen(run.screen);
    suite_test::InProcess platform(run.io, run.screen, dir.path(), c.args);
    run.exit_code = platform.run(pagela_main);
    // Showing a page must not start any other program.
    EXPECT_TRUE(platform.commands.empty());
}

// Prepares a second screen in the same way and compares text and colours cell by cell, so that a
// change of colour alone is noticed too.
void expect_untouched(const host::TextScreen& screen) {
    host::TextScreen before;
    prepare_screen(before);
    for (int r = 1; r <= host::TextScreen::rows; ++r) {
        EXPECT_EQ(screen.row_text(r), before.row_text(r)) << "row " << r;
        for (int col = 1; col <= host::TextScreen::cols; ++col)
            ASSERT_EQ(screen.cell(r, col).attr, before.cell(r, col).attr) << "row " << r << " col " << col;
    }
}

// Blank in the start colours except the panel lines, columns 3-73 from row 4.
void expect_panel(const host::TextScreen& screen, const std::vector<std::string>& panel) {
    for (int r = 1; r <= host::TextScreen::rows; ++r) {
        // Wraps to a huge value for rows 1-3, so the test r >= 4 has to go with it in the next
        // line.
        std::size_t k = static_cast<std::size_t>(r - 4);
        bool on_panel = r >= 4 && k < panel.size();
        // Two blanks, 71 characters of panel and seven blanks fill the 80 columns.
        std::string want = on_panel ? "  " + panel[k] + std::string(7, ' ') : std::string(80, ' ');
        EXPECT_EQ(screen.row_text(r), want) << "row " << r;
        for (int col = 1; col <= host::TextScreen::cols; ++col) {
            unsigned char attr = on_panel && col >= 3 && col <= 73 ? panel_attr : start_attr;
            // ASSERT leaves this function at the first wrong cell, which avoids up to 2000 reports
            // of one mistake.
            ASSERT_EQ(screen.cell(r, col).attr, attr) << "row " << r << " col " << col;
        }
    }
}

class PageRuns : public testing::TestWithParam<PageCase> {};

TEST_P(PageRuns, ScreenConsoleAndExit) {
    const PageCase& c = GetParam();
    PageRun run;
    run_page(c, run);
    EXPECT_EQ(run.exit_code, c.exit_code);
    // Compared byte for byte, so a missing or additional line end fails as much as a wrong text.
    EXPECT_EQ(run.io.out, c.out);
    EXPECT_EQ(run.io.err, c.err);
    if (c.screen == Screen::untouched)
        expect_untouched(run.screen);
    else
        expect_panel(run.screen, c.panel);
}

const std::string long_line = "This text line is seventy characters long, so four of them are lost.";
// Only the first 66 characters have room between the borders.
const std::string cut_line = long_line.substr(0, 66);

// For no texts it gives the two borders alone, which is what a line count of 0 or below shows.
std::vector<std::string> box(const std::vector<std::string>& texts) {
    std::vector<std::string> lines{top()};
    for (const auto& t : texts) lines.push_back(side(t));
    lines.push_back(bottom());
    return lines;
}

// The texts match those of numbered_groups, so the panel proves which group was chosen.
std::vector<std::string> numbered_box(int k) {
    std::string g = "group " + std::to_string(k);
    return box({g + " line 1", g + " line 2"});
}

// A group of COUNT lines "line 1" ... with wait flag W.
std::string long_group(int count, int w) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return group(count, w, lines);
}

// Text without a header, so that cases can write one that group() cannot, such as a blank wait
// field.
const std::string three_lines = "first\r\nsecond\r\nthird\r\n";

// Headers of passed-over groups are read in free form, but the chosen one in two fields of four
// columns: "5 1" is then the count 51, and the five lines present are drawn before the file ends.
// If the chosen header cannot be read, the next line serves as header and the run waits even
// though its flag is 1. A readable flag of 1 skips the prompt; 0, blank or negative waits, unless
// the count is 0. With three groups, asking for group 5 ends with the prompt alone; with four, the
// chosen header itself is missing, which is an error.
INSTANTIATE_TEST_SUITE_P(
    Table, PageRuns,
    testing::Values(
        PageCase{"tenth_of_twelve_groups", {"10"}, numbered_groups(12), "", 0, no_wait_out, "",
                 Screen::cleared, numbered_box(10)},
        PageCase{"argument_1", {"1"}, numbered_groups(3), "", 0, no_wait_out, "", Screen::cleared,
                 numbered_box(1)},
        PageCase{"argument_01", {"01"}, numbered_groups(3), "", 0, no_wait_out, "", Screen::cleared,
                 numbered_box(1)},
        PageCase{"negative_argument_shows_group_1", {"-3"}, numbered_groups(3), "", 0, no_wait_out, "",
                 Screen::cleared, numbered_box(1)},
        PageCase{"only_two_characters_count", {"123", "7"}, numbered_groups(13), "", 0, no_wait_out, "",
                 Screen::cleared, numbered_box(12)},
        PageCase{"no_argument", {}, numbered_groups(3), "", 0, "", "", Screen::untouched, {}},
        PageCase{"argument_0", {"0"}, numbered_groups(3), "", 0, "", "", Screen::untouched, {}},
        PageCase{"blank_argument", {" "}, numbered_groups(3), "", 0, "", "", Screen::untouched, {}},
        PageCase{"argument_not_a_number", {"x1"}, numbered_groups(3), "", 1, "", bad_integer("internal"),
                 Screen::untouched, {}},
        PageCase{"wait_flag_1_no_prompt", {"1"}, "   3   1\r\n" + three_lines, "", 0, no_wait_out, "",
                 Screen::cleared, box({"first", "second", "third"})},
        PageCase{"wait_flag_0_waits_for_enter", {"1"}, "   3   0\r\n" + three_lines, "typed\n", 0, wait_out,
                 "", Screen::cleared, box({"first", "second", "third"})},
        PageCase{"blank_wait_field_waits", {"1"}, "   3\r\n" + three_lines, "\n", 0, wait_out, "",
                 Screen::cleared, box({"first", "second", "third"})},
        PageCase{"negative_wait_flag_waits", {"1"}, "   3  -4\r\n" + three_lines, "\n", 0, wait_out, "",
                 Screen::cleared, box({"first", "second", "third"})},
        PageCase{"line_count_0_never_waits", {"1"}, "   0   0\r\nnot shown\r\n", "", 0, "", "",
                 Screen::cleared, box({})},
        PageCase{"negative_line_count_is_not_0_and_waits", {"1"}, "  -2   0\r\nnot shown\r\n", "\n", 0,
                 wait_out, "", Screen::cleared, box({})},
        PageCase{"texts_cut_and_padded_to_66", {"1"}, group(3, 1, {long_line, "ten chars.", ""}), "", 0,
                 no_wait_out, "", Screen::cleared, box({cut_line, "ten chars.", ""})},
        PageCase{"lf_ended_file", {"2"}, "1\nskipped\n   1   1\nshown", "", 0, no_wait_out, "",
                 Screen::cleared, box({"shown"})},
        PageCase{"free_form_chosen_header_reads_51", {"1"}, "5 1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", "", 1, "",
                 read_error("RECENICE.AUX"), Screen::cleared,
                 {top(), side("1"), side("2"), side("3"), side("4"), side("5")}},
        PageCase{"passed_over_lines_dropped_whatever_they_hold", {"2"},
                 group(2, 0, {"x, /, 3*", "   9   9"}) + group(1, 1, {"second group"}), "", 0, no_wait_out,
                 "", Screen::cleared, box({"second group"})},
        PageCase{"passed_over_negative_count_drops_none", {"2"}, "  -2\r\n   1   1\r\nshown\r\n", "", 0,
                 no_wait_out, "", Screen::cleared, box({"shown"})},
        PageCase{"passed_over_count_0_ends_quietly", {"3"},
                 numbered_groups(1) + group(0, 1, {}) + numbered_groups(2), "", 0, "", "", Screen::untouched,
                 {}},
        PageCase{"file_ends_before_header_after_groups", {"5"}, numbered_groups(3), "\n", 0, wait_out, "",
                 Screen::untouched, {}},
        PageCase{"empty_file", {"2"}, "", "", 0, "", "", Screen::untouched, {}},
        PageCase{"blank_lines_only", {"3"}, "\r\n\r\n", "", 0, "", "", Screen::untouched, {}},
        PageCase{"no_such_group", {"5"}, numbered_groups(4), "", 1, "", read_error("RECENICE.AUX"),
                 Screen::cleared, {top()}},
        PageCase{"unreadable_chosen_header_takes_next_line", {"1"}, "   x   1\r\n   2   1\r\na\r\nb\r\n", "\n",
                 0, wait_out, "", Screen::cleared, box({"a", "b"})},
        PageCase{"unreadable_wait_field_takes_next_line_and_waits", {"1"}, "   2   x\r\n   1   1\r\na\r\nb\r\n",
                 "\n", 0, wait_out, "", Screen::cleared, box({"a"})},
        PageCase{"unreadable_fallback_header", {"1"}, "   x\r\n  y\r\n", "", 1, "", bad_integer("RECENICE.AUX"),
                 Screen::cleared, {top()}},
        PageCase{"passed_over_header_not_a_number", {"2"}, "two\r\n", "", 1, "", bad_integer("RECENICE.AUX"),
                 Screen::untouched, {}},
        PageCase{"file_ends_inside_passed_over_group", {"2"}, "   3   1\r\na\r\nb\r\n", "", 1, "",
                 read_error("RECENICE.AUX"), Screen::untouched, {}},
        PageCase{"no_message_file", {"1"}, std::nullopt, "", 0, "", "", Screen::untouched, {}},
        PageCase{"no_colour_file", {"1"}, numbered_groups(1), "", 0, "", "", Screen::cleared, {}, std::nullopt},
        PageCase{"colour_file_with_one_value", {"1"}, numbered_groups(1), "", 1, "", read_error("INDCOL.DAT"),
                 Screen::cleared, {}, "1\r\n"},
        // The read took the prompt's line, so no line end is owed when the input ends.
        PageCase{"enter_never_comes", {"1"}, "   1   0\r\nwaiting\r\n", "", 1,
                 "\r\n\r\n\r\nPress ENTER to continue ", read_error("CON"), Screen::cleared, box({"waiting"})}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// A group of more than 20 lines runs below the screen: what lies below row 25
// is not drawn, and the rest of the run goes on as usual.
TEST(PageClipping, GroupBelowTheScreenIsCutAtTheEdge) {
    // Rows 4-25 hold 22 panel lines. 20 texts and two borders just fit, 21 push the bottom border
    // off, and 22 lose the last text as well.
    for (int count : {20, 21, 22, 9999}) {  // 9999: the largest I4 line count
        // Adds the count to a failure message, since all four runs share one test.
        SCOPED_TRACE(count);
        std::vector<std::string> texts;
        for (int i = 1; i <= count; ++i) texts.push_back("line " + std::to_string(i));
        std::vector<std::string> lines = box(texts);
        // Keeps the part on the screen. std::min is given its type because size() and the literal
        // 22 differ in theirs.
        lines.resize(std::min<std::size_t>(lines.size(), 22));
        // The long group comes second, so the run also passes over a group first. Flag 1 avoids
        // the prompt, and the colours take their default.
        PageCase c{"long", {"2"}, numbered_groups(1) + long_group(count, 1), "", 0, no_wait_out, "",
                   Screen::cleared, lines};
        // A new screen and console for every count, so that nothing drawn by the run before can
        // satisfy the checks.
        PageRun run;
        run_page(c, run);
        EXPECT_EQ(run.exit_code, 0);
        // The usual output shows that the lines off the screen were still read through without an
        // error.
        EXPECT_EQ(run.io.out, no_wait_out);
        EXPECT_EQ(run.io.err, "");
        expect_panel(run.screen, lines);
    }
}

}  // namespace
