// bandsolve runs in-process: its ends, refusals, messages and solution files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "bandsolve/bandsolve.hpp"
#include "common/runtime_stop.hpp"
#include "tests/bandsolve/bandsolve_fixtures.hpp"

namespace {

using namespace bandsolve_test;
using mesh_test::all_water;
using mesh_test::mask_file;

// One run: the files laid out beforehand and what must hold afterwards. A nullopt solution demands
// that RJESE.AUX is absent; it does not mean that its content is ignored. A case that lays out
// RJESE.AUX itself must therefore repeat its bytes in solution.
struct RunCase {
    const char* name;
    std::map<std::string, std::string> files;
    int exit_code;
    std::string out;
    std::string err;
    std::optional<std::string> solution;  // RJESE.AUX afterwards; absent when nullopt
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RunCase. Failures then show the case name instead of a dump of the object.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

std::string stop(int number, rec::Stmt stmt, const char* file) { return rec::io_stop_message(number, stmt, file); }

// One interior node, so K = 1 and W = 1; with one right-hand side the band store takes (1 + 1) * 1
// = 2 entries.
const std::string one_knot_mesh = all_water(3, 3);
// Two knots that are no neighbours: half bandwidth 1.
const std::string apart_mesh = mask_file({"1111111", "1110111", "1111111"}, 7);
// The knots are numbered along the rows, 1 2 3 above 4 5 6. Knots 1 and 5 touch diagonally and lie
// 4 apart, which together with the diagonal itself gives the half bandwidth of 5.
const std::string worked_mesh = all_water(4, 5);
// The value is .5000E+00 / .2500E+00 = 2. The header is not simply the solution's number: in these
// cases it is NR plus that number, so 2 for NR = 1, but 3 and 4 for NR = 2.
const std::string one_knot_solution = "           2\r\n .2000E+01\r\n";

const std::vector<std::string> k12_rhs1{".1000E+00", ".1371E+00", ".1742E+00", ".2113E+00", ".2484E+00", ".2855E+00",
                                        ".3226E+00", ".3597E+00", ".3968E+00", ".4339E+00", ".4710E+00", ".5081E+00"};
// Signs alternate and sizes differ from the first set, so mixing up the two right-hand sides would
// show in the solution.
const std::vector<std::string> k12_rhs2{".2000E-02", "-.2097E-02", ".2194E-02", "-.2291E-02", ".2388E-02", "-.2485E-02",
                                        ".2582E-02", "-.2679E-02", ".2776E-02", "-.2873E-02", ".2970E-02", "-.3067E-02"};
// Solved with 8 on the diagonal and -1 between neighbours along a single row of twelve knots. The
// first equation checks by hand: 8 * .01534 - .02268 = .10004, the .1000 of the first set within
// rounding. Twelve values fill one record of ten and one of two.
const std::string k12_solution =
    "           3\r\n"
    " .1534E-01 .2268E-01 .2901E-01 .3521E-01 .4140E-01 .4758E-01 .5377E-01 .5995E-01 .6611E-01 .7213E-01\r\n"
    " .7703E-01 .7314E-01\r\n"
    "           4\r\n"
    " .2242E-03-.2066E-03 .2198E-03-.2291E-03 .2388E-03-.2485E-03 .2582E-03-.2679E-03 .2775E-03-.2879E-03\r\n"
    " .2919E-03-.3469E-03\r\n";

// The second argument of report_shown is (W + NR) * K: worked_mesh with NR = 2 gives (5 + 2) * 6 =
// 42. Refusals are expected to end with code 0 and a message on the console, while failed file
// operations end with 1 and a message on the error stream. The text before a message fixes the
// order of the checks: a negative NR is refused before the mesh is read, whereas a store that is
// too large is refused after the report and before DESNA.AUX is needed. Changing that order in the
// program changes these strings.
const RunCase run_cases[] = {
    {"no_run_parameter_file", {{"ADJUST.AUX", one_knot_mesh}, {"DESNA.AUX", desna({{".5000E+00"}})}}, 0, "", "",
     std::nullopt},
    {"no_right_hand_sides_needs_no_mesh", {{"PARAMS.AUX", params(0)}}, 0, "", "", std::nullopt},
    {"one_knot",
     {{"PARAMS.AUX", params(1, ".2500E+00")}, {"ADJUST.AUX", one_knot_mesh}, {"DESNA.AUX", desna({{".5000E+00"}})}},
     0, report_shown(1, 2) + solving_shown(1), "", one_knot_solution},
    {"half_bandwidth_1",
     {{"PARAMS.AUX", params(1, ".5000E+00")}, {"ADJUST.AUX", apart_mesh},
      {"DESNA.AUX", desna({{".1000E+01", "-.3000E+01"}})}},
     0, report_shown(2, 4) + solving_shown(2), "", "           2\r\n .2000E+01-.6000E+01\r\n"},
    {"twelve_knots_two_right_hand_sides",
     {{"PARAMS.AUX", params(2, ".8000E+01", ".1000E+01")}, {"ADJUST.AUX", all_water(3, 14)},
      {"DESNA.AUX", desna({k12_rhs1, k12_rhs2})}},
     0, report_shown(12, 48) + solving_shown(12), "", k12_solution},
    {"worked_example",
     {{"PARAMS.AUX", params(1)}, {"ADJUST.AUX", worked_mesh}, {"DESNA.AUX", desna({worked_rhs})}}, 0,
     report_shown(6, 36) + solving_shown(6), "", worked_solution},
    {"more_right_hand_sides_than_nr",
     {{"PARAMS.AUX", params(1)}, {"ADJUST.AUX", worked_mesh}, {"DESNA.AUX", desna({worked_rhs, worked_rhs})}}, 0,
     report_shown(6, 36) + solving_shown(6), "", worked_solution},
    {"fewer_right_hand_sides_than_nr",
     {{"PARAMS.AUX", params(2)}, {"ADJUST.AUX", worked_mesh}, {"DESNA.AUX", desna({worked_rhs})}}, 0,
     report_shown(6, 42) + "\r\n\r\nInconsistences have been reached\r\n", "", std::nullopt},
    {"band_store_of_115001_refused_after_the_report",
     {{"PARAMS.AUX", params(115000)}, {"ADJUST.AUX", one_knot_mesh}}, 0,
     report_shown(1, 115001) + "\r\n\r\nToo large numerical mesh.\r\n", "", std::nullopt},
    {"negative_nr_refused", {{"PARAMS.AUX", params(-1)}}, 0, "\r\nNumber of right-hand sides out of range.\r\n", "",
     std::nullopt},
    {"nr_beyond_the_band_store_refused_after_the_report",
     {{"PARAMS.AUX", params(115001)}, {"ADJUST.AUX", one_knot_mesh}}, 0,
     report_shown(1, 115002) + "\r\n\r\nToo large numerical mesh.\r\n", "", std::nullopt},
    // K = 12, W = 2: NS = 12000024 needs more than its six columns.
    {"band_store_count_too_wide_for_the_report",
     {{"PARAMS.AUX", params(1000000)}, {"ADJUST.AUX", all_water(3, 14)}}, 0,
     report_shown(12, 12000024) + "\r\n\r\nToo large numerical mesh.\r\n", "", std::nullopt},
    // NS = 200000002 * 12 and NC = 2147483647 + 1 do not fit 32 bits.
    {"nr_overflowing_the_band_store_size_refused",
     {{"PARAMS.AUX", params(200000000)}, {"ADJUST.AUX", all_water(3, 14)}}, 0,
     "\r\nNumber of right-hand sides out of range.\r\n", "", std::nullopt},
    {"nr_overflowing_the_row_length_refused",
     {{"PARAMS.AUX", params(2147483647)}, {"ADJUST.AUX", one_knot_mesh}}, 0,
     "\r\nNumber of right-hand sides out of range.\r\n", "", std::nullopt},
    // 4 x 230 with two right-hand sides fits the band store but not the row buffer.
    {"half_bandwidth_above_200_refused", {{"PARAMS.AUX", params(2)}, {"ADJUST.AUX", all_water(4, 230)}}, 0,
     report_shown(456, 105792) + "\r\n\r\nHalf bandwidth of the numerical mesh exceeds 200.\r\n", "", std::nullopt},
    {"no_knots_refused", {{"PARAMS.AUX", params(1)}, {"ADJUST.AUX", all_water(2, 5)}}, 0,
     report_shown(0, 0) + "\r\nNumerical mesh has no knots.\r\n", "", std::nullopt},
    {"mesh_over_5000_nodes_refused", {{"PARAMS.AUX", params(1)}, {"ADJUST.AUX", "50 101\r\n0\r\n"}}, 0,
     "Numerical mesh has more than 5000 nodes.\r\n", "", std::nullopt},
    {"obstacle_outside_the_knot_array_refused",
     {{"PARAMS.AUX", params(1)}, {"ADJUST.AUX", worked_mesh}, {"OPIER.AUX", "1 0\r\n"}}, 0,
     "Obstacle out of range, row and column:           1           0\r\n", "", std::nullopt},
    {"zero_first_pivot_refused",
     {{"PARAMS.AUX", params(1, ".0000E+00", ".0000E+00")}, {"ADJUST.AUX", one_knot_mesh},
      {"DESNA.AUX", desna({{".5000E+00"}})}},
     0,
     report_shown(1, 2) + "\r\n\r\n\r\n\r\n    SOLVING THE SYSTEM:\r\n\r\n\r     forward reduction:     1" +
         "\r\n\r\nZero or non-finite pivot: the system cannot be solved.\r\n",
     "", std::nullopt},
    // Cc = Cn: knot 2's diagonal becomes 1 - 1 * 1 / 1 = 0.
    {"zero_later_pivot_refused",
     {{"PARAMS.AUX", params(1, ".1000E+01", ".1000E+01")}, {"ADJUST.AUX", worked_mesh},
      {"DESNA.AUX", desna({worked_rhs})}},
     0,
     report_shown(6, 36) + "\r\n\r\n\r\n\r\n    SOLVING THE SYSTEM:\r\n\r\n\r     forward reduction:     1" +
         "\r     forward reduction:     2\r\n\r\nZero or non-finite pivot: the system cannot be solved.\r\n",
     "", std::nullopt},
    {"existing_solution_file_kept",
     {{"PARAMS.AUX", params(1, ".2500E+00")}, {"ADJUST.AUX", one_knot_mesh}, {"DESNA.AUX", desna({{".5000E+00"}})},
      {"RJESE.AUX", "old\r\n"}},
     1, report_shown(1, 2) + solving_shown(1), stop(rec::err::file_exists, rec::Stmt::OPEN, "RJESE.AUX"), "old\r\n"},
    {"right_hand_side_file_missing", {{"PARAMS.AUX", params(1)}, {"ADJUST.AUX", one_knot_mesh}}, 1,
     report_shown(1, 2) + "\r\n", stop(rec::err::file_not_found, rec::Stmt::OPEN, "DESNA.AUX"), std::nullopt},
    // Twelve values take two records; a short record reads as blanks to its end.
    {"right_hand_side_ends_inside_its_values",
     {{"PARAMS.AUX", params(1)}, {"ADJUST.AUX", all_water(3, 14)},
      {"DESNA.AUX", desna({std::vector<std::string>(10, ".1000E-05")})}},
     1, report_shown(12, 36) + "\r\n", stop(rec::err::past_end, rec::Stmt::READ, "DESNA.AUX"), std::nullopt},
    {"mesh_file_missing", {{"PARAMS.AUX", params(1)}}, 1, "",
     stop(rec::err::file_not_found, rec::Stmt::OPEN, "ADJUST.AUX"), std::nullopt},
    {"run_parameters_without_coefficients", {{"PARAMS.AUX", "   1\r\n"}}, 1, "",
     stop(rec::err::past_end, rec::Stmt::READ, "PARAMS.AUX"), std::nullopt},
};

// Holds no state; each case creates its own TempDir in the test body, so no case depends on the
// files of another.
class BandsolveRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(BandsolveRun, EndsAsExpected) {
    const RunCase& c = GetParam();
    suite_test::TempDir dir;
    for (const auto& [name, bytes] : c.files) dir.write(name, bytes);

    const suite_test::InProcessRun r = suite_test::run_in_process(dir.path(), bandsolve_main);
    // These are EXPECT checks, so a wrong exit code still lets the console text, the error text
    // and the files be compared in the same run.
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    if (c.solution) {
        EXPECT_EQ(dir.read("RJESE.AUX"), *c.solution);
    } else {
        EXPECT_FALSE(dir.exists("RJESE.AUX"));
    }
    // Comparing whole directory listings catches both a deleted input and a stray output, which
    // the checks on RJESE.AUX alone would miss.
    std::set<std::string> present, expected;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) present.insert(entry.path().filename());
    for (const auto& [name, bytes] : c.files) expected.insert(name);
    // In existing_solution_file_kept the name is already among the inputs; the set absorbs the
    // duplicate.
    if (c.solution) expected.insert("RJESE.AUX");
    EXPECT_EQ(present, expected) << "bandsolve deletes none of its inputs and writes only RJESE.AUX";
}

// The names become parts of test names, so each must be unique and consist of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Files, BandsolveRun, ::testing::ValuesIn(run_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest band store, 115000 entries: five rows of 198 columns whose
// last row is dry from column 186, so that K = 575 and W = 198.
TEST(BandsolveCapacity, BandStoreOf115000IsSolved) {
    // Rows 2 to 4 and columns 2 to 197 give 3 * 196 = 588 candidates. A node beside a dry one,
    // diagonally too, is no knot, so the dry stretch removes columns 185 to 197 of row 4, which is
    // 13, leaving 575. The store is then (198 + 2) * 575 = 115000.
    std::vector<std::string> rows(5, std::string(198, '1'));
    // Offset 185 counts from zero and is column 186; 13 characters reach the end of the row.
    rows[4].replace(185, 13, std::string(13, '0'));
    std::vector<std::string> rhs(575, ".1000E-05");
    suite_test::TempDir dir;
    dir.write("PARAMS.AUX", params(2));
    dir.write("ADJUST.AUX", mask_file(rows, 198));
    dir.write("DESNA.AUX", desna({rhs, rhs}));

    const suite_test::InProcessRun r = suite_test::run_in_process(dir.path(), bandsolve_main);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, report_shown(575, 115000) + solving_shown(575));
    const std::string solution = dir.read("RJESE.AUX");
    // Per solution a header and 58 records of values.
    EXPECT_EQ(std::count(solution.begin(), solution.end(), '\n'), 2 * 59);
    // Twelve columns of header plus CRLF make 14 characters.
    EXPECT_EQ(solution.substr(0, 14), "           3\r\n");
    // The CRLF in front ties the match to a whole record, so a value ending in 4 cannot pass for
    // the second header.
    EXPECT_NE(solution.find("\r\n           4\r\n"), std::string::npos);
    // Asterisks would mark a value that did not fit its field.
    EXPECT_EQ(solution.find('*'), std::string::npos);
}

// The row buffer holds a half bandwidth of 200: four all-water rows of N
// columns have W = N.
TEST(BandsolveCapacity, RowBufferTakesAHalfBandwidthOf200) {
    // The stores take 201 * 396 = 79596 and 202 * 398 = 80396 entries, both well below 115000, so
    // only the row buffer can separate the two cases.
    struct Case { int32_t columns; bool solved; } cases[] = {{200, true}, {201, false}};
    for (const Case& c : cases) {
        // Two interior rows of N - 2 nodes are the knots; each takes W = N entries and one more
        // for the single right-hand side.
        const int32_t knots = 2 * (c.columns - 2), entries = (c.columns + 1) * knots;
        suite_test::TempDir dir;
        dir.write("PARAMS.AUX", params(1));
        dir.write("ADJUST.AUX", all_water(4, c.columns));
        // Only the solved case needs this file; half_bandwidth_above_200_refused above gets its
        // refusal without one.
        dir.write("DESNA.AUX", desna({std::vector<std::string>(static_cast<std::size_t>(knots), ".1000E-05")}));

        const suite_test::InProcessRun r = suite_test::run_in_process(dir.path(), bandsolve_main);
        // Both cases expect 0, so the exit code cannot tell a refusal from a solution; the console
        // text and the presence of RJESE.AUX do.
        EXPECT_EQ(r.exit_code, 0) << c.columns;
        EXPECT_EQ(r.out, report_shown(knots, entries) +
                             (c.solved ? solving_shown(knots)
                                       : "\r\n\r\nHalf bandwidth of the numerical mesh exceeds 200.\r\n"))
            << c.columns;
        EXPECT_EQ(dir.exists("RJESE.AUX"), c.solved) << c.columns;
    }
}

}  // namespace
