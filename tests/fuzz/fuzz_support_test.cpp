// The fuzz targets' support: the split of an input into files, arguments,
// typed input and siblings; the check of a run against a program's file
// rules; the trapped floating-point faults; the built-in commands that run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "fuzz/program_run.hpp"
#include "fuzz/split_input.hpp"
#include "host/dos_files.hpp"
#include "tests/support/test_support.hpp"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;
using Siblings = std::vector<std::pair<std::string, std::vector<std::string>>>;

// One input text with the sections the split should give. The test compares all four members, so a
// row that leaves out args, typed or siblings still asserts that the split gives none of them.
struct SplitCase {
    const char* name;
    std::string input;
    Files files;
    std::vector<std::string> args = {};
    std::string typed = {};
    Siblings siblings = {};
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct; a failing row is then shown by its name.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, GivesTheSectionsOfTheInput) {
    const SplitCase& c = GetParam();
    fuzz::SplitInput s = fuzz::split_input(c.input);
    EXPECT_EQ(s.files, c.files);
    EXPECT_EQ(s.args, c.args);
    EXPECT_EQ(s.typed, c.typed);
    EXPECT_EQ(s.siblings, c.siblings);
}

// A header needs "%% " at the very start of a line, so "%%no header" and " %% nor this" stay in
// the body of A.AUX. Only one blank after the word arg is a separator: "%% arg  " gives " " and
// "%% arg" gives "". The two input sections join across the file between them, "y\n" and "1.5\n"
// to "y\n1.5\n".
INSTANTIATE_TEST_SUITE_P(
    Sections, Split,
    testing::Values(
        SplitCase{"bodies_keep_their_line_ends_the_last_may_end_without",
                  "%% file A.AUX\n1 2\r\n\r\n%% file B.AUX\r\nno end", {{"A.AUX", "1 2\r\n\r\n"}, {"B.AUX", "no end"}}},
        SplitCase{"an_empty_body_and_a_header_at_the_very_end", "%% file A.AUX\n%% file B.AUX",
                  {{"A.AUX", ""}, {"B.AUX", ""}}},
        SplitCase{"arguments_keep_their_blanks_and_may_be_empty", "%% arg 0\n%% arg  \n%% arg\nignored\n", {},
                  {"0", " ", ""}},
        SplitCase{"typed_sections_add_up", "%% input\ny\n%% file A.AUX\na\n%% input\n1.5\n", {{"A.AUX", "a\n"}}, {},
                  "y\n1.5\n"},
        SplitCase{"sibling_bodies_name_files_one_a_line",
                  "%% sibling ALGONP.EXE\nCRTEZ.AUX\r\n\nTOCKE.AUX\n%% sibling PIKTA2.EXE\n", {}, {}, "",
                  {{"ALGONP.EXE", {"CRTEZ.AUX", "TOCKE.AUX"}}, {"PIKTA2.EXE", {}}}},
        SplitCase{"ignored_lead_unknown_kinds_paths_and_non_headers",
                  "lead\n%% note x\nn\n%% file ../X.AUX\nx\n%% file .\n%% file A.AUX\n%%no header\n %% nor this\n",
                  {{"A.AUX", "%%no header\n %% nor this\n"}}}));

// Files by name and content on both sides of a run, with the whole message expected for the first
// break, so a change of its wording fails the rows too.
struct RuleCase {
    const char* name;
    fuzz::Snapshot before;
    fuzz::Snapshot after;
    std::string broken;  // "" when the run kept to the rules
    // Upper-case names left out of the check: in the last row crtez.aux appears and MOSAIC.AUX is
    // emptied, and neither is reported although the rules name neither.
    std::set<std::string> exempt = {};
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Creates SLOJ.AUX where absent, rewrites DRAGA.AUX, consumes PARAMS.AUX.
const fuzz::FileRules rules{{"SLOJ.AUX"}, {"DRAGA.AUX"}, {"PARAMS.AUX"}};

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, NameTheFirstFileOutsideThem) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(fuzz::file_rule_break(rules, c.before, c.after, c.exempt), c.broken);
}

// What counts is the state before the run: SLOJ.AUX may appear when it was absent, but going from
// "old" to "new" is a break, while DRAGA.AUX may do just that.
INSTANTIATE_TEST_SUITE_P(
    Runs, Rules,
    testing::Values(
        RuleCase{"inputs_left_as_they_were", {{"ADJUST.AUX", "m"}}, {{"ADJUST.AUX", "m"}}, ""},
        RuleCase{"written_rewritten_and_consumed",
                 {{"PARAMS.AUX", "p"}, {"DRAGA.AUX", "old"}},
                 {{"SLOJ.AUX", "s"}, {"DRAGA.AUX", "new"}}, ""},
        RuleCase{"names_compared_in_upper_case", {{"params.aux", "p"}, {"draga.aux", "old"}},
                 {{"draga.aux", "new"}, {"Sloj.Aux", "s"}}, ""},
        RuleCase{"an_input_removed", {{"ADJUST.AUX", "m"}}, {}, "ADJUST.AUX was removed, but the program does not consume it"},
        RuleCase{"an_input_changed", {{"ADJUST.AUX", "m"}}, {{"ADJUST.AUX", "M"}},
                 "ADJUST.AUX was changed, but the program only reads it or creates it where absent"},
        RuleCase{"a_file_created_where_absent_changed_where_present", {{"SLOJ.AUX", "old"}}, {{"SLOJ.AUX", "new"}},
                 "SLOJ.AUX was changed, but the program only reads it or creates it where absent"},
        RuleCase{"a_file_it_does_not_write", {}, {{"LOSE.AUX", "N"}}, "LOSE.AUX appeared, but the program does not write it"},
        RuleCase{"files_a_started_program_left", {{"MOSAIC.AUX", "old"}}, {{"crtez.aux", ""}, {"MOSAIC.AUX", ""}},
                 "", {"CRTEZ.AUX", "MOSAIC.AUX"}}));

TEST(TrappedFaults, AFloatingPointFaultEndsTheBodyAndClosesWhatItOpened) {
    suite_test::TempDir dir;
    dir.write("A.AUX", "a");
    // Tells how far the body came: -1 before the open, a descriptor after it, -2 past the
    // division. The check for 0 or more below therefore fails both when the open failed and when
    // the fault did not stop the body.
    int opened = -1;
    // Volatile keeps the compiler from working out the quotient beforehand, so the division
    // happens at run time, where it can trap.
    volatile float zero = 0.0f;
    bool finished = fuzz::run_trapping_faults([&] {
        opened = open((dir / "A.AUX").c_str(), O_RDONLY);
        volatile float q = 1.0f / zero;
        (void)q;
        opened = -2;  // not reached: the division traps
    });
    EXPECT_FALSE(finished);
    ASSERT_GE(opened, 0);
    // fcntl gives -1 for a descriptor that is not open. The body has no close of its own, so the
    // closing has to come from run_trapping_faults.
    EXPECT_EQ(fcntl(opened, F_GETFD), -1) << "the descriptor the body opened is still open";
    // The traps end with the body.
    volatile float after = 1.0f / zero;
    // Without traps 1.0f / 0.0f is infinity; with a trap still set the division would raise SIGFPE
    // instead of giving a value to compare.
    EXPECT_TRUE(std::isinf(after));
    EXPECT_TRUE(fuzz::run_trapping_faults([] {}));
}

// The commands' messages go to the run's own console.
TEST(BuiltinCommands, RunOnTheDirectoryAndNothingElseRuns) {
    suite_test::TempDir dir;
    host::DosDir dos(dir.path());
    host::ScriptedConsole console;
    dir.write("DRAGA1.AUX", "1");
    dir.write("REZUL1.AUX", "r");
    // A program that could run is really there, so the missing kvz.log at the end shows that it
    // was refused, not that it was not found.
    suite_test::write_recording_program(dir.path(), "KVZ.EXE", "kvz.log");
    EXPECT_TRUE(fuzz::run_builtin_command(dos, "DEL draga1.aux  ", console));
    EXPECT_TRUE(fuzz::run_builtin_command(dos, "/C REN REZUL1.AUX REZUL0.AUX", console));
    EXPECT_EQ(console.out, "");
    // The first DEL already removed this file. The result is still true: it says that the line was
    // a built-in command, not that the command succeeded.
    EXPECT_TRUE(fuzz::run_builtin_command(dos, "DEL DRAGA1.AUX", console));
    EXPECT_EQ(console.out, "File not found\r\n");
    EXPECT_FALSE(fuzz::run_builtin_command(dos, "KVZ.EXE 1", console));
    EXPECT_FALSE(fuzz::run_builtin_command(dos, "/C KVZ 0", console));
    EXPECT_FALSE(dir.exists("DRAGA1.AUX"));
    EXPECT_EQ(dir.read("REZUL0.AUX"), "r");
    EXPECT_FALSE(dir.exists("kvz.log"));
}

TEST(CheckedRunDeathTest, AFileTheProgramDoesNotWriteAbortsTheRun) {
    fuzz::SplitInput input = fuzz::split_input("%% file ADJUST.AUX\nm\n");
    // With all three sets empty, a file that appears, changes or goes is a break.
    const fuzz::FileRules reads_only{{}, {}, {}};
    auto writes_lose = [](std::set<std::string>&) {
        host::DosDir dir(fuzz::scratch_dir().path());
        std::fclose(dir.create_new("LOSE.AUX").file);
    };
    fuzz::scratch_dir();  // made here, so the dying child leaves none of its own behind
    // The statement runs in a child process, so the abort ends only the child and this test goes
    // on. The text is matched as a pattern against the child's standard error.
    EXPECT_DEATH(fuzz::run_checked(input, reads_only, writes_lose), "suite fuzz: LOSE.AUX appeared");
    // The same body passes in this process once LOSE.AUX is in the first set, the files a program
    // may create where absent.
    fuzz::run_checked(input, fuzz::FileRules{{"LOSE.AUX"}, {}, {}}, writes_lose);
    EXPECT_TRUE(std::filesystem::exists(fuzz::scratch_dir().path() / "ADJUST.AUX"));
}

}  // namespace
