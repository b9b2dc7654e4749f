// The built program run in a temporary directory.
#include <gtest/gtest.h>

#include "common/runtime_stop.hpp"
#include "tests/bandsolve/bandsolve_fixtures.hpp"

namespace {

using namespace bandsolve_test;

TEST(BandsolveProgram, WorkedExampleWritesItsSolutionFile) {
    suite_test::TempDir dir;
    dir.write("PARAMS.AUX", params(1));
    dir.write("ADJUST.AUX", mesh_test::all_water(4, 5));
    dir.write("DESNA.AUX", desna({worked_rhs}));
    const suite_test::RunResult r = suite_test::run(dir.path(), "bandsolve");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, report_shown(6, 36) + solving_shown(6));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.read("RJESE.AUX"), worked_solution);
}

// All solving lines are expected although the exit code is 1: the name clash stops the run only
// when the solution file is opened, after the system is solved. The earlier content must survive
// unchanged.
TEST(BandsolveProgram, ExistingSolutionFileStopsAfterTheSolution) {
    suite_test::TempDir dir;
    dir.write("PARAMS.AUX", params(1));
    dir.write("ADJUST.AUX", mesh_test::all_water(4, 5));
    dir.write("DESNA.AUX", desna({worked_rhs}));
    dir.write("RJESE.AUX", "earlier run\r\n");
    const suite_test::RunResult r = suite_test::run(dir.path(), "bandsolve");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, report_shown(6, 36) + solving_shown(6));
    EXPECT_EQ(r.err, rec::io_stop_message(rec::err::file_exists, rec::Stmt::OPEN, "RJESE.AUX"));
    EXPECT_EQ(dir.read("RJESE.AUX"), "earlier run\r\n");
}

// A solution beyond the range of a 32-bit real stops the program with the
// floating-point overflow error before the solution file is created.
TEST(BandsolveProgram, OverflowStopsBeforeTheSolutionFile) {
    suite_test::TempDir dir;
    dir.write("PARAMS.AUX", params(1, ".1000E-37", ".0000E+00"));
    dir.write("ADJUST.AUX", mesh_test::all_water(3, 3));
    // The single knot's value is .3000E+38 / .1000E-37 = 3E+75, far above the 32-bit limit of
    // about 3.4E+38.
    dir.write("DESNA.AUX", desna({{".3000E+38"}}));
    const suite_test::RunResult r = suite_test::run(dir.path(), "bandsolve");
    EXPECT_EQ(r.exit_code, 128 + rec::fault::overflow);
    EXPECT_EQ(r.out, report_shown(1, 2) + "\r\n\r\n\r\n\r\n    SOLVING THE SYSTEM:\r\n\r\n\r     forward reduction:     1\r\n");
    EXPECT_EQ(r.err, rec::math_message(rec::fault::overflow));
    EXPECT_FALSE(dir.exists("RJESE.AUX"));
}

}  // namespace
