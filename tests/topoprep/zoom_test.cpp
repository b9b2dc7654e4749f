// The zoom path of the built topoprep: the backup's mean depth carried over
// and the previous depth grid regridded onto the new frame mask.
#include <gtest/gtest.h>

#include "common/runtime_stop.hpp"
#include "tests/support/test_support.hpp"
#include "tests/topoprep/fixtures.hpp"

namespace topoprep_test {
namespace {

using suite_test::crlf;

// Depths in 10-column fields, as a depth grid row is read.
std::string depth_row(const std::vector<std::string>& values) {
    std::string row;
    for (const auto& v : values) row += std::string(10 - v.size(), ' ') + v;
    return row;
}

std::string rows_of(int rows, const std::string& row) { return crlf(std::vector<std::string>(rows, row)); }

const std::string notice =
    "There is a topography of bottom of the previous processing " +
    shown("from which the topography of bottom for the present processing") +
    shown("is interpolated" + std::string(44, ' ')) + enter_after_line + "\r\n";

const std::string mean_depth = crlf({"   .12500E+02"});

// KZ = 1 from old row 2: old mask 111 / 101 / 110; the dry (2,2) takes the mean
// of (2,3) and (3,2), the dry (3,3) in the last row and column keeps its 9.
const Files kz1 = {
    {"ZOOM.AUX", "2 1 1\r\n"},
    {"SLOJ.BAU", "  12.5\r\n"},
    {"IZVOR.BAU", crlf({"3 3 0 0.0 2.0 0.0", "0", "111", "101", "110"})},
    {"TOPOGH.BAU", crlf({"1.0 9.0", depth_row({"1.0", "2.0", "3.0"}), depth_row({"4.0", "5.0", "6.0"}),
                         depth_row({"7.0", "8.0", "9.0"})})},
    {"IZVOR.AUX", crlf({"2 3 0 0.0 1.0 0.0", "0", "111", "111"})},
};
const std::string kz1_grid =
    crlf({"   .40000E+01   .90000E+01", " .4000E+01 .7000E+01 .6000E+01", " .7000E+01 .8000E+01 .9000E+01"});

// KZ = 2 onto 6 x 5: a linear old grid gives linear new rows; row 6 lies
// beyond the last whole block and holds row 5.
const Files kz2 = {
    {"ZOOM.AUX", "1 1 2\r\n"},
    {"SLOJ.BAU", ".12500E+02\r\n"},
    {"IZVOR.BAU", crlf({"3 3 0 0.0 2.0 0.0", "1 5", "111", "111", "111"})},
    {"TOPOGH.BAU", crlf({"10.0 90.0", depth_row({"10.0", "20.0", "30.0"}), depth_row({"40.0", "50.0", "60.0"}),
                         depth_row({"70.0", "80.0", "90.0"})})},
    {"IZVOR.AUX", "6 5 0 0.0 2.5 0.0\r\n0\r\n" + rows_of(6, "11111")},
};
const std::string kz2_grid = crlf({
    "   .10000E+02   .90000E+02",
    " .1000E+02 .1500E+02 .2000E+02 .2500E+02 .3000E+02",
    " .2500E+02 .3000E+02 .3500E+02 .4000E+02 .4500E+02",
    " .4000E+02 .4500E+02 .5000E+02 .5500E+02 .6000E+02",
    " .5500E+02 .6000E+02 .6500E+02 .7000E+02 .7500E+02",
    " .7000E+02 .7500E+02 .8000E+02 .8500E+02 .9000E+02",
    " .7000E+02 .7500E+02 .8000E+02 .8500E+02 .9000E+02",
});

// KZ = 3 onto 4 x 11 from an old 2 x 2 grid of depths 0, 0 / 0, 9 (the zoom
// record over two lines): 9 P Q in the first block, 9 P (1 - Q) in the
// second, and 0 beyond the old grid's last column; rows of 11 over two lines.
const Files kz3 = {
    {"ZOOM.AUX", "1 1\r\n3 and the rest\r\n"},
    {"SLOJ.BAU", "12.5\r\n"},
    {"IZVOR.BAU", crlf({"2 2 0 0.0 1.0 0.0", "0", "11", "11"})},
    {"TOPOGH.BAU", crlf({"0.0 9.0", depth_row({"0.0", "0.0"}), depth_row({"0.0", "9.0"})})},
    {"IZVOR.AUX", "4 11 0 0.0 1.0 0.0\r\n0\r\n" + rows_of(4, "11111111111")},
};

std::string e10(int value) { return value == 0 ? " .0000E+00" : " ." + std::to_string(value) + "000E+01"; }

std::string kz3_row(std::vector<int> v) {
    std::string first, second = e10(v[10]);
    for (int k = 0; k < 10; ++k) first += e10(v[k]);
    return crlf({first, second});
}

const std::string kz3_grid = crlf({"   .00000E+00   .90000E+01"}) + kz3_row({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                             kz3_row({0, 1, 2, 3, 2, 1, 0, 0, 0, 0, 0}) + kz3_row({0, 2, 4, 6, 4, 2, 0, 0, 0, 0, 0}) +
                             kz3_row({0, 3, 6, 9, 6, 3, 0, 0, 0, 0, 0});

// KZ = 2 onto 3 x 3: T at the middle node, its corners summed at double
// precision and rounded once, gives .9821E+02 (.9820E+02 when each partial
// sum is rounded).
const Files kz2_corner_sum = {
    {"ZOOM.AUX", "1 1 2\r\n"},
    {"SLOJ.BAU", "12.5\r\n"},
    {"IZVOR.BAU", crlf({"2 2 0 0.0 1.0 0.0", "0", "11", "11"})},
    {"TOPOGH.BAU", crlf({"15.65 178.56", depth_row({"135.23", "63.38"}), depth_row({"15.65", "178.56"})})},
    {"IZVOR.AUX", "3 3 0 0.0 1.0 0.0\r\n0\r\n" + rows_of(3, "111")},
};
const std::string kz2_corner_sum_grid = crlf({"   .15650E+02   .17856E+03", " .1352E+03 .9931E+02 .6338E+02",
                                              " .7544E+02 .9821E+02 .1210E+03", " .1565E+02 .9710E+02 .1786E+03"});

Files with_zoom(const std::string& record) {
    Files f = kz1;
    f[0].second = record;
    return f;
}

// KZ = 1 with record 2 of the old frame mask running over two lines: its
// second line is a part of the count's list, not the first mask row.
Files kz1_list_over_two_lines() {
    return with(kz1, {{"IZVOR.BAU", crlf({"3 3 0 0.0 2.0 0.0", "3 5", "6 7", "111", "101", "110"})}});
}

const std::vector<std::string> outputs = {"TOPOGH.AUX", "SLOJ.AUX"};

class TopoprepZoom : public testing::TestWithParam<RunCase> {};

TEST_P(TopoprepZoom, Regrids) { run_case(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Paths, TopoprepZoom,
    testing::Values(
        RunCase{"kz1", kz1, "\n", 0, notice, "", {{"TOPOGH.AUX", kz1_grid}, {"SLOJ.AUX", mean_depth}}, {"LEGEND.AUX"}},
        RunCase{"kz2", kz2, "\n", 0, notice, "", {{"TOPOGH.AUX", kz2_grid}, {"SLOJ.AUX", mean_depth}}, {}},
        RunCase{"kz2_corner_sum", kz2_corner_sum, "\n", 0, notice, "",
                {{"TOPOGH.AUX", kz2_corner_sum_grid}, {"SLOJ.AUX", mean_depth}}, {}},
        RunCase{"kz3", kz3, "\n", 0, notice, "", {{"TOPOGH.AUX", kz3_grid}, {"SLOJ.AUX", mean_depth}}, {}},
        RunCase{"old_mask_list_over_two_lines", kz1_list_over_two_lines(), "\n", 0, notice, "",
                {{"TOPOGH.AUX", kz1_grid}, {"SLOJ.AUX", mean_depth}}, {}},
        // A new grid of no rows keeps the starting bounds.
        RunCase{"no_new_rows", with(kz1, {{"IZVOR.AUX", crlf({"0 3 0 0.0 1.0 0.0", "0"})}}), "\n", 0, notice, "",
                {{"TOPOGH.AUX", crlf({"   .10000E+21  -.10000E+21"})}, {"SLOJ.AUX", mean_depth}}, {}},
        // Without a previous depth grid the zoom record is never opened.
        RunCase{"no_depth_grid_backup",
                {{"ZOOM.AUX", "not a zoom record\r\n"}, {"SLOJ.BAU", "1.25E1\r\n"}},
                "",
                0,
                "",
                "",
                {{"SLOJ.AUX", mean_depth}},
                {"TOPOGH.AUX", "LEGEND.AUX"}}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Stops, TopoprepZoom,
    testing::Values(
        RunCase{"depth_grid_exists", with(kz1, {{"TOPOGH.AUX", "old\r\n"}}), "\n", 1, notice,
                rec::io_stop_message(rec::err::file_exists, rec::Stmt::OPEN, "TOPOGH.AUX"),
                {{"TOPOGH.AUX", "old\r\n"}}, {"SLOJ.AUX"}},
        RunCase{"mean_depth_exists", with(kz1, {{"SLOJ.AUX", "old\r\n"}}), "\n", 1, notice,
                rec::io_stop_message(rec::err::file_exists, rec::Stmt::OPEN, "SLOJ.AUX"),
                {{"TOPOGH.AUX", kz1_grid}, {"SLOJ.AUX", "old\r\n"}}, {}},
        RunCase{"depth_grid_backup_short",
                with(with_zoom("1 1 1\r\n"), {{"TOPOGH.BAU", crlf({"1 9", depth_row({"1.0", "2.0", "3.0"})})}}),
                "\n", 1, "", rec::io_stop_message(rec::err::past_end, rec::Stmt::READ, "TOPOGH.BAU"), {}, outputs},
        // The count of the new frame mask's record 2 reaches into its mask rows,
        // so the rows end too early.
        RunCase{"new_mask_count_beyond_its_line",
                with(kz1, {{"IZVOR.AUX", crlf({"2 3 0 0.0 1.0 0.0", "3 5", "111", "111"})}}), "\n", 1, notice,
                rec::io_stop_message(rec::err::past_end, rec::Stmt::READ, "IZVOR.AUX"), {}, outputs},
        RunCase{"old_mask_count_too_large",
                with(kz1, {{"IZVOR.BAU", crlf({"3 3 0 0.0 2.0 0.0", "40000", "111", "101", "110"})}}), "", 0,
                "\r\nRecord 2 of IZVOR.BAU is too long.\r\n", "", {}, outputs},
        RunCase{"zoom_factor_zero", with_zoom("1 1 0\r\n"), "", 0,
                "\r\nThe zoom record ZOOM.AUX is out of range.\r\n", "", {}, outputs},
        RunCase{"first_row_zero", with_zoom("0 1 2\r\n"), "", 0,
                "\r\nThe zoom record ZOOM.AUX is out of range.\r\n", "", {}, outputs},
        RunCase{"old_grid_too_large",
                with(with_zoom("1 1 1\r\n"), {{"IZVOR.BAU", crlf({"100 51 0 0.0 2.0 0.0", "0"})}}), "", 0,
                "\r\nThe grid of IZVOR.BAU does not fit in 5000 nodes.\r\n", "", {}, outputs},
        RunCase{"new_grid_too_large",
                with(kz1, {{"IZVOR.AUX", crlf({"5001 1 0 0.0 2.0 0.0", "0"})}}), "\n", 0,
                notice + "\r\nThe grid of IZVOR.AUX does not fit in 5000 nodes.\r\n", "", {}, outputs}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace topoprep_test
