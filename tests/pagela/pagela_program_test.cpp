// The built pagela program: exit codes, standard output and run-time error messages.
#include <gtest/gtest.h>

#include "tests/pagela/fixtures.hpp"

namespace {

using namespace pagela_test;

// One row of the table: the command line, the message file and standard input that go in, and the
// exit code and two streams that must come out exactly.
struct ProgramCase {
    const char* name;
    std::vector<std::string> args;
    std::string messages;  // RECENICE.AUX
    std::string input;
    int exit_code;
    std::string out;
    std::string err;
};

// googletest finds this by argument-dependent lookup and prints the row's name when a case fails;
// otherwise it would dump the raw bytes of the struct.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class ProgramRuns : public testing::TestWithParam<ProgramCase> {};

// Standard output is not a terminal, so only the console lines appear there.
TEST_P(ProgramRuns, ExitCodeAndStreams) {
    const ProgramCase& c = GetParam();
    suite_test::TempDir dir;
    // Both data files have to exist before the program starts, because it runs with this directory
    // as its own. INDCOL.DAT is the same for every row.
    dir.write("RECENICE.AUX", c.messages);
    dir.write("INDCOL.DAT", "1 14\r\n");
    suite_test::RunResult r = suite_test::run(dir.path(), "pagela", c.args, c.input);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

// Failures exit with 1 and put their message on standard error, framed by CR LF pairs. In the last
// row the prompt has already reached standard output when the read fails, so both streams carry
// text. The final lambda turns each row's name into the test suffix, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramRuns,
    testing::Values(
        ProgramCase{"chain_start_with_10", {"10"}, numbered_groups(11), "", 0, no_wait_out, ""},
        ProgramCase{"waits_for_enter", {"2"}, numbered_groups(1) + group(1, 0, {"press it"}), "\n", 0, wait_out,
                    ""},
        ProgramCase{"no_argument", {}, numbered_groups(1), "", 0, "", ""},
        ProgramCase{"argument_not_a_number", {"ab"}, numbered_groups(1), "", 1, "",
                    "\r\nrun-time error F6101: READ(internal)\r\n\r\n"},
        ProgramCase{"no_such_group", {"5"}, numbered_groups(4), "", 1, "",
                    "\r\nrun-time error F6501: READ(RECENICE.AUX)\r\n\r\n"},
        ProgramCase{"input_closed_at_the_prompt", {"1"}, group(1, 0, {"waiting"}), "", 1,
                    "\r\n\r\n\r\nPress ENTER to continue ", "\r\nrun-time error F6501: READ(CON)\r\n\r\n"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

}  // namespace
