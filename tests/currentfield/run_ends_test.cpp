// How a run ends: the KVZ calls around it, the exit code, what is left
// behind, and the refusals of what the arrays or the formula cannot take.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "common/runtime_stop.hpp"
#include "tests/currentfield/fixtures.hpp"

namespace {

using namespace currentfield_test;
using suite_test::crlf;

const std::vector<std::string> kvz_both = {"KVZ.EXE 0", "KVZ.EXE 1"};
const std::vector<std::string> kvz_start = {"KVZ.EXE 0"};
const std::string blanked = "\r" + std::string(34, ' ') + "\r\n";

Rows water(int m, int n) { return Rows(static_cast<std::size_t>(m), std::string(static_cast<std::size_t>(n), '1')); }
float column_number(int, int j) { return static_cast<float>(j); }

// A complete 5 x 6 run with the velocity 1 at every interior node.
void complete(ProgramRun& run) { run.write_inputs(water(5, 6), column_number); }

struct EndCase {
    const char* name;
    std::function<void(ProgramRun&)> prepare;
    int exit_code;
    std::vector<std::string> commands;
    std::vector<const char*> written;  // velocity grid files present afterwards
    bool params_left = false;          // PARAMS.AUX still there
    std::string out_part;              // shown on the console
    std::string err;                   // standard error, exactly
    bool line_blanked = false;         // the console ends with the blanked progress line
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const char* const all_three[] = {"DRAGA1.AUX", "DRAGA2.AUX", "DRAGA.AUX"};

class RunEnds : public testing::TestWithParam<EndCase> {};

TEST_P(RunEnds, StartKvzAndLeaveTheirFiles) {
    const EndCase& c = GetParam();
    ProgramRun run;
    c.prepare(run);
    run.run();
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.commands, c.commands);
    for (const char* name : all_three) {
        const bool expected = std::find_if(c.written.begin(), c.written.end(), [&](const char* w) {
                                  return std::string(w) == name;
                              }) != c.written.end();
        EXPECT_EQ(run.dir.exists(name), expected) << name;
    }
    EXPECT_EQ(run.dir.exists("PARAMS.AUX"), c.params_left);
    EXPECT_NE(run.out.find(c.out_part), std::string::npos) << run.out;
    EXPECT_EQ(run.err, c.err);
    const bool blanked_end =
        run.out.size() >= blanked.size() && run.out.compare(run.out.size() - blanked.size(), blanked.size(), blanked) == 0;
    EXPECT_EQ(blanked_end, c.line_blanked);
}

std::string open_error(int number, const char* file) { return rec::io_stop_message(number, rec::Stmt::OPEN, file); }
std::string read_error(int number, const char* file) { return rec::io_stop_message(number, rec::Stmt::READ, file); }

const std::vector<const char*> none = {};
const std::vector<const char*> three = {"DRAGA1.AUX", "DRAGA2.AUX", "DRAGA.AUX"};
const std::string notice = "Now currents are constructed.";

void no_files(ProgramRun&) {}

// Writes the depth grid F with the mean depth MEAN.
std::function<void(ProgramRun&)> with_depths(const Rows& mask, Field f, const char* mean) {
    return [=](ProgramRun& r) {
        r.write_inputs(mask, column_number);
        r.write("TOPOGH.AUX", crlf({"0 1"}) + grid_rows(5, 6, f));
        if (mean) r.write("SLOJ.AUX", crlf({mean}));
    };
}

// Replaces FILE of the complete run with BYTES, or removes it when BYTES is null.
std::function<void(ProgramRun&)> complete_but(const char* file, const char* bytes) {
    return [=](ProgramRun& r) {
        complete(r);
        if (bytes) r.write(file, bytes);
        else std::filesystem::remove(r.dir / file);
    };
}

std::function<void(ProgramRun&)> mesh_only(const Rows& mask) {
    return [=](ProgramRun& r) {
        r.write("PARAMS.AUX", params_file(1));
        r.write("ADJUST.AUX", mask_file(mask));
    };
}

float one_except_1_4(int i, int j) { return i == 1 && j == 4 ? 0.0f : 1.0f; }

INSTANTIATE_TEST_SUITE_P(
    currentfield, RunEnds,
    testing::Values(
        EndCase{"normal end", complete, 0, kvz_both, three, false, notice, "", true},
        EndCase{"no run parameter file", no_files, 0, kvz_both, none, false, "", "", false},
        // 0 right-hand sides: the file goes, nothing else is opened.
        EndCase{"no right-hand sides", [](ProgramRun& r) { r.write("PARAMS.AUX", crlf({"   0"})); }, 0,
                kvz_both, none, false, "", "", false},
        // Any other number goes on; it does not decide how many solutions are read.
        EndCase{"minus one right-hand side", complete_but("PARAMS.AUX", "  -1\r\n"), 0, kvz_both, three, false,
                notice, "", true},
        EndCase{"seven right-hand sides", complete_but("PARAMS.AUX", "   7\r\n"), 0, kvz_both, three, false,
                notice, "", true},
        EndCase{"depth grid without mean depth", with_depths(water(5, 6), column_number, nullptr), 0, kvz_both,
                none, false, "", "", false},
        // Without a depth grid the mean depth file is never opened.
        EndCase{"mean depth file alone", complete_but("SLOJ.AUX", "x"), 0, kvz_both, three, false, notice, "",
                true},
        EndCase{"no solution file", complete_but("RJESE.AUX", nullptr), 0, kvz_both, none, false, notice, "",
                false},
        // The solution file is opened first: without it the base stream function is not read.
        EndCase{"no solution file, unreadable base",
                [](ProgramRun& r) {
                    complete_but("RJESE.AUX", nullptr)(r);
                    r.write("TEMEL2.AUX", "x\r\n");
                },
                0, kvz_both, none, false, notice, "", false},
        EndCase{"first velocity grid exists", complete_but("DRAGA1.AUX", "old"), 1, kvz_start, {"DRAGA1.AUX"},
                false, notice, open_error(rec::err::file_exists, "DRAGA1.AUX"), false},
        EndCase{"second velocity grid exists", complete_but("DRAGA2.AUX", "old"), 1, kvz_start,
                {"DRAGA1.AUX", "DRAGA2.AUX"}, false, notice, open_error(rec::err::file_exists, "DRAGA2.AUX"),
                false},
        EndCase{"sum velocity grid exists", complete_but("DRAGA.AUX", "old"), 1, kvz_start, three, false, notice,
                open_error(rec::err::file_exists, "DRAGA.AUX"), false},
        EndCase{"no mesh mask file", complete_but("ADJUST.AUX", nullptr), 1, kvz_start, none, false, "",
                open_error(rec::err::file_not_found, "ADJUST.AUX"), false},
        // Input that ends or cannot be read is a run-time error; only the end of the
        // solution file at the second header is an end of its own.
        EndCase{"depth grid rows missing",
                [](ProgramRun& r) {
                    complete(r);
                    r.write("TOPOGH.AUX", crlf({"0 1"}));
                },
                1, kvz_start, none, false, "", read_error(rec::err::past_end, "TOPOGH.AUX"), false},
        EndCase{"mean depth unreadable", with_depths(water(5, 6), column_number, "x"), 1, kvz_start, none, false,
                "", read_error(rec::err::bad_real, "SLOJ.AUX"), false},
        EndCase{"base stream function rows missing", complete_but("TEMEL2.AUX", "0\r\n"), 1, kvz_start, none,
                false, notice, read_error(rec::err::past_end, "TEMEL2.AUX"), false},
        EndCase{"first solution missing", complete_but("RJESE.AUX", "           3\r\n"), 1, kvz_start, none,
                false, notice, read_error(rec::err::past_end, "RJESE.AUX"), false},
        EndCase{"second solution's values missing",
                [](ProgramRun& r) {
                    complete(r);
                    r.write("RJESE.AUX", solution_file({std::vector<float>(12, 0.0f)}) + crlf({"           4"}));
                },
                1, kvz_start, none, false, notice, read_error(rec::err::past_end, "RJESE.AUX"), false},
        // Refusals in order: a message, then KVZ with "1" and exit code 0.
        EndCase{"mesh of one row", mesh_only(water(1, 5)), 0, kvz_both, none, false,
                "Numerical mesh has fewer than 2 rows or 2 columns:     1     5", "", false},
        // Two rows have no knots but can be reflected at: the run goes on.
        EndCase{"mesh of two rows", [](ProgramRun& r) { r.write_inputs(water(2, 5), column_number); }, 0, kvz_both,
                three, false, notice, "", true},
        EndCase{"mesh of one column", mesh_only(water(6, 1)), 0, kvz_both, none, false,
                "Numerical mesh has fewer than 2 rows or 2 columns:     6     1", "", false},
        // 53 x 52 water nodes make 2550 knots, more than one solution holds.
        EndCase{"too many knots", mesh_only(water(53, 52)), 0, kvz_both, none, false,
                "Too many knots for the solution store of 2500:  2550", "", false},
        EndCase{"mesh over 5000 nodes", mesh_only(water(71, 71)), 0, kvz_both, none, false, "5000 nodes", "",
                false},
        EndCase{"depth 0 at a velocity node", with_depths(water(5, 6), one_except_1_4, "   .10000E+01"), 0,
                kvz_both, none, false, "Depth 0 at the water node in row    1, column    4", "", false},
        // A dry node, or a digit 2, needs no depth.
        EndCase{"depth 0 at a node without velocity",
                with_depths({"111011", "111111", "111111", "111111", "112111"},
                            [](int i, int j) { return (i == 1 && j == 4) || (i == 5 && j == 3) ? 0.0f : 1.0f; },
                            "   .10000E+01"),
                0, kvz_both, three, false, notice, "", true},
        EndCase{"mean depth 0", with_depths(water(5, 6), column_number, "   .00000E+00"), 0, kvz_both, none, false,
                "Mean depth 0 in SLOJ.AUX: no relative depths.", "", false}));

// The mesh refusals with every input present, so that the run could go on
// to the depths, the solutions and the velocity grids if a refusal did not
// end it: the message is the whole console, KVZ runs with "1", and the inputs
// other than the consumed run parameter file stay as they were, alone. The
// obstacle list names node (1, 1), which the masks leave dry.
Rows dry_corner(Rows mask) {
    mask[0][0] = '0';
    return mask;
}

struct RefusalCase {
    const char* name;
    Rows mask;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class MeshRefusals : public testing::TestWithParam<RefusalCase> {};

std::map<std::string, std::string> directory_files(const suite_test::TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        files[name] = dir.read(name);
    }
    return files;
}

TEST_P(MeshRefusals, EndTheRunWithEveryInputPresent) {
    const RefusalCase& c = GetParam();
    const int m = static_cast<int>(c.mask.size()), n = static_cast<int>(c.mask[0].size());
    ProgramRun run;
    run.write_inputs(c.mask, column_number);
    run.write("OPIER.AUX", crlf({"1 1"}));
    run.write("TOPOGH.AUX", crlf({"0 1"}) + grid_rows(m, n, [](int, int) { return 1.0f; }));
    run.write("SLOJ.AUX", crlf({"   .10000E+01"}));
    std::map<std::string, std::string> inputs = directory_files(run.dir);
    inputs.erase("PARAMS.AUX");
    run.run();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, c.message + "\r\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.commands, kvz_both);
    EXPECT_EQ(directory_files(run.dir), inputs);
}

INSTANTIATE_TEST_SUITE_P(
    currentfield, MeshRefusals,
    testing::Values(
        RefusalCase{"one row", dry_corner(water(1, 5)),
                    "Numerical mesh has fewer than 2 rows or 2 columns:     1     5"},
        RefusalCase{"one column", dry_corner(water(6, 1)),
                    "Numerical mesh has fewer than 2 rows or 2 columns:     6     1"},
        RefusalCase{"2549 knots", dry_corner(water(53, 52)), "Too many knots for the solution store of 2500:  2549"},
        RefusalCase{"5041 nodes", dry_corner(water(71, 71)), "Numerical mesh has more than 5000 nodes."}),
    [](const testing::TestParamInfo<RefusalCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(currentfieldRunEnds, UnreadableRunParameterIsARunTimeErrorAndKeepsTheFile) {
    ProgramRun run;
    complete(run);
    run.write("PARAMS.AUX", crlf({"  x"}));
    run.run();
    EXPECT_NE(run.exit_code, 0);
    EXPECT_EQ(run.commands, kvz_start);
    EXPECT_TRUE(run.dir.exists("PARAMS.AUX"));
    EXPECT_NE(run.err.find("PARAMS.AUX"), std::string::npos) << run.err;
}

// The whole console of a run on a 3 x 3 mesh with one knot and two solutions:
// the notice, then one progress record after each solution and before the
// second header, per row of pass A (one), after passes B, C and D, per row of
// each single grid (one each) and per row of the sum file (three), and the blank.
TEST(currentfieldRunEnds, ConsoleShowsTheNoticeAndTheRotatingIndicator) {
    ProgramRun run;
    run.write("PARAMS.AUX", params_file(2));
    run.write("ADJUST.AUX", mask_file(water(3, 3)));
    run.write("RJESE.AUX", solution_file({{1.0f}, {2.0f}}));
    run.run();
    ASSERT_EQ(run.exit_code, 0) << run.err;
    auto line = [](int periods) {
        std::string s = "\rprogressing";
        if (periods > 0) s.append(" ").append(static_cast<std::size_t>(periods), '.');
        s.resize(35, ' ');
        return s;
    };
    std::string expected = "\r\n\r\n\r\nNow currents are constructed.\r\n\r\n\r\n";
    for (int k = 0; k < 12; ++k) expected += line(k % 6);
    expected += blanked;
    EXPECT_EQ(run.out, expected);
}

// The built program starting a real sibling program through the command processor.
struct KvzCase {
    const char* name;
    bool inputs;
    bool draga1_exists;
    int exit_code;
    std::string log;
};

void PrintTo(const KvzCase& c, std::ostream* os) { *os << c.name; }

class BuiltProgram : public testing::TestWithParam<KvzCase> {};

TEST_P(BuiltProgram, StartsKvzAroundItsRun) {
    const KvzCase& c = GetParam();
    ProgramRun files;
    if (c.inputs) complete(files);
    if (c.draga1_exists) files.write("DRAGA1.AUX", "old");
    suite_test::write_recording_program(files.dir.path(), "KVZ.EXE", "kvz.log");
    const suite_test::RunResult r = suite_test::run(files.dir.path(), "currentfield");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(files.dir.read("kvz.log"), c.log);
}

INSTANTIATE_TEST_SUITE_P(currentfield, BuiltProgram,
                         testing::Values(KvzCase{"normal end", true, false, 0, "0\n1\n"},
                                         KvzCase{"no run parameter file", false, false, 0, "0\n1\n"},
                                         KvzCase{"run-time error", true, true, 1, "0\n"}));

}  // namespace
