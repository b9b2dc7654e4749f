// The ordinary runs of the built topoprep: samples read, accepted and written,
// the flat-bottom boxes, the boundary question and the ends without output.
#include <gtest/gtest.h>

#include "tests/support/test_support.hpp"
#include "tests/topoprep/fixtures.hpp"

namespace topoprep_test {
namespace {

using suite_test::crlf;

const std::string colours = "1 14\r\n";

// Samples 1 to 3 inside the 4 x 3 frame and 4 far outside it. Sample 5 at
// grid (5, 1) has wet nodes among the indices 4..6 x 0..2 only, sample 6 at
// (-1, 1) among the indices 0..2 x 0..2 only (the window is taken at
// IC-1..IC+1, JC-1..JC+1); sample 7 lies at grid x = M, y = N exactly.
const Files seven_samples = sample_files({"H, 1.0 1.0 10.0", "H, 2.0 2.0 20.0", "WD 10 5", "H, 3.0 1.0 30.0",
                                          "H, 50.0 50.0 5.0", "H, 5.0 1.0 40.0", "H, -1.0 1.0 50.0",
                                          "H, 4.0 3.0 0.0"});

const std::string seven_samples_measur = crlf({
    "   .10000E+01   .10000E+01   .10000E+02",
    "   .20000E+01   .20000E+01   .20000E+02",
    "   .30000E+01   .10000E+01   .30000E+02",
    "   .50000E+01   .10000E+01   .40000E+02",
    "   .40000E+01   .30000E+01   .00000E+00",
});

// Cells of the 4 x 3 mask: (1,1) and (1,2) wholly wet on the first row and
// side, (2,1) wholly wet on the side, (2,2), (3,1), (3,2) partly wet.
const std::string mask_4x3_crtez = crlf({
    " MEASURING LOCATIONS OF DEPTH" + std::string(51, ' '),
    "    .00    .00   3.00   2.00   1.00   1.00",
    "    .00    .00    .00   1.00 0",  // cell (1,1): A, C, A, C
    "    .00    .00   1.00    .00 0",
    "    .00    .00    .00   1.00 0",
    "    .00    .00   1.00    .00 0",
    "    .00   1.00    .00   2.00 0",  // cell (1,2): A, D, A, D
    "    .00   2.00   1.00   2.00 0",
    "    .00   1.00    .00   2.00 0",
    "    .00   2.00   1.00   2.00 0",
    "   1.00    .00   2.00    .00 0",  // cell (2,1): C, C
    "   1.00    .00   2.00    .00 0",
    "   1.00   1.00   1.00   2.00 0",  // cell (2,2), corner (3,3) dry: A, C
    "   1.00   1.00   2.00   1.00 0",
    "   2.00    .00   2.00   1.00 0",  // cell (3,1), corner (4,1) dry: A, D
    "   2.00   1.00   3.00   1.00 0",
    "   3.00   1.00   3.00   2.00 0",  // cell (3,2), corner (3,3) dry: B, C
    "   2.00   1.00   3.00   1.00 0",
});

// Domain file turning (x, y) into grid (2y + 1, 4 - 2x) over frame_4x3("-3.0"):
// scale 2, c = 0, s = 1, centre (1, 0).
const std::string turning_domain(const std::string& name) { return crlf({name, "1 1 0.0 1.0 2.0", "1.0 9.9 0.0"}); }

// A depth record whose "12.75" stands in columns 76 to 80: read as 12.7575.
std::string key_shift_record() {
    std::string line = "H, 1.5 1.0";
    line.resize(75, ' ');
    return line + "12.75";
}

// No sample accepted; a depth of 0 counts in the mean of all samples.
const Files none_accepted = sample_files({"H, 50 50 0.0", "H,60,60,4.0", "H, 70 , 70 , 8.0"});
const std::string none_accepted_out = warning_enter + reconstruct + far_sample(1) + far_sample(2) + far_sample(3) +
                                      "\r\n\r\n\r\n\r\n" + box_lines('A', "DATA.TXT") + enter_after_line + "\r\n";

std::vector<std::string> thousand_and_one_lines() {
    std::vector<std::string> lines(999, "WD 10 5");
    lines.push_back("H, 50 50 2.0");
    lines.push_back("H, 1 1 9.0");
    return lines;
}

std::string too_many_out() {
    std::string out = warning_enter + reconstruct + "\r\n" +
                      shown("Too many data! Only the first 600 will be processed.") + "\r\n";
    for (int k = 1; k <= 600; ++k) out += far_sample(k);
    return out + "\r\n\r\n\r\n\r\n" + box_lines('A', "DATA.TXT") + enter_after_line + "\r\n";
}

// An 11 x 27 frame mask from x = 0.7 to 25.7 (spacing 2.5) and y from 2.7,
// dry except for the nodes WET (row, column).
std::string sparse_frame(const std::vector<std::pair<int, int>>& wet) {
    std::vector<std::string> lines{"11 27 0 0.7 25.7 2.7", "0"};
    for (int i = 1; i <= 11; ++i) {
        std::string row(27, '0');
        for (const auto& [wi, wj] : wet)
            if (wi == i) row[static_cast<std::size_t>(wj - 1)] = '1';
        lines.push_back(row);
    }
    return crlf(lines);
}

// Grid positions that land on a half only when (x - X0) r is formed at double
// precision and rounded once: x = 4.45 gives gx = 1.5 (node 2; 1.4999999, node
// 1, when x - X0 is rounded first) and y = 66.45 gives gy = 25.5 (node 26;
// 25.4999981, node 25). The one wet node of each window lies only in the
// window of the position rounded once; the third sample is plainly inside.
const Files half_positions = {{"INDCOL.DAT", colours},
                              {"DOMAIN.AUX", identity_domain()},
                              {"DATA.TXT", user_data({"H, 4.45 27.7 1.0", "H, 13.2 66.45 2.0", "H, 20.7 40.2 3.0"})},
                              {"IZVOR.AUX", sparse_frame({{3, 10}, {5, 27}, {8, 15}})}};

const std::string boundary_question = "\r\n\r\n\r\n" + shown("Do you wish to continue the processing? (Y/N): ");
const std::string sample_question = shown("Do you wish to illustrate sampling points which are") +
                                    shown("inside the frame? (Y/N):");

class TopoprepRun : public testing::TestWithParam<RunCase> {};

TEST_P(TopoprepRun, WritesFilesAndConsole) { run_case(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Paths, TopoprepRun,
    testing::Values(
        RunCase{"accepted_yes",
                seven_samples,
                "\ny\n",
                0,
                warning_enter + reconstruct + far_sample(4) + far_sample(6) + "\r\n" +
                    shown("There have been accepted    5 data on depth.") + "\r\n" + sample_question + "\r\n\r\n\r\n" +
                    shown("The minimal and maximal values of depth are:") + "\r\n" +
                    shown("  .00000E+00   .40000E+02") + "\r\n",
                "",
                {{"MEASUR.AUX", seven_samples_measur},
                 {"TOCKE.AUX",
                  crlf({"    .20", "   1.00   1.00", "   2.00   2.00", "   3.00   1.00", "   4.00   3.00"})},
                 {"CRTEZ.AUX", mask_4x3_crtez},
                 {"LEGEND.AUX", crlf({"the bottom depth (m) ", "m"})},
                 {"SLOJ.AUX", crlf({"   .20000E+02"})}},
                {"LOSE.AUX"}},
        // The boundary question answered with a yes, then the samples not shown;
        // the positions are scaled and turned about the centre first.
        RunCase{"boundary_continue_then_no",
                {{"OPBOUN.AUX", ""},
                 {"INDCOL.DAT", colours},
                 {"DOMAIN.AUX", turning_domain("DATA.TXT")},
                 {"DATA.TXT", user_data({"H, 1.5 0.5 7.0", "H, 1.5 1.0 5.0", "H, 1.25 0.25 6.0", "H, 100,100, 3.0"})},
                 {"IZVOR.AUX", frame_4x3("-3.0")}},
                "Y\n\nNo\n",
                0,
                boundary_question + warning_enter + reconstruct + far_sample(4) + "\r\n" +
                    shown("There have been accepted    3 data on depth.") + "\r\n" + sample_question,
                "",
                {{"MEASUR.AUX", crlf({"   .20000E+01   .10000E+01   .70000E+01",
                                      "   .30000E+01   .10000E+01   .50000E+01",
                                      "   .15000E+01   .15000E+01   .60000E+01"})},
                 {"SLOJ.AUX", crlf({"   .60000E+01"})}},
                {"TOCKE.AUX", "CRTEZ.AUX", "LEGEND.AUX", "LOSE.AUX"}},
        // No sample accepted: the mean of all samples, a depth of 0 included.
        RunCase{"box_a",
                none_accepted,
                "\n\n",
                0,
                none_accepted_out,
                "",
                {{"SLOJ.AUX", crlf({"   .40000E+01"})}},
                {"MEASUR.AUX", "TOCKE.AUX", "CRTEZ.AUX", "LEGEND.AUX"}},
        // A name of the full 30 characters stands inside the box.
        RunCase{"box_a_thirty_character_name",
                {{"INDCOL.DAT", colours},
                 {"DOMAIN.AUX", crlf({"ABCDEFGHIJKLMNOPQRSTUVWXYZ.TXT and more", "1 1 1.0 0.0 1.0", "0 0 0"})},
                 {"ABCDEFGHIJKLMNOPQRSTUVWXYZ.TXT", user_data({"H, 50 50 3.0"})},
                 {"IZVOR.AUX", frame_4x3()}},
                "\n\n",
                0,
                warning_enter + reconstruct + far_sample(1) + "\r\n\r\n\r\n\r\n" +
                    box_lines('A', "ABCDEFGHIJKLMNOPQRSTUVWXYZ.TXT") + enter_after_line + "\r\n",
                "",
                {{"SLOJ.AUX", crlf({"   .30000E+01"})}},
                {}},
        // Two accepted: their mean, the second read with its last two characters doubled.
        RunCase{"box_b",
                {{"DOMAIN.AUX", turning_domain("D.TXT")},
                 {"D.TXT", user_data({"H, 1.5 0.5 7.0", "H, 100,100, 3.0", "H,1,1,-1", "h, 1.5 1.0 5.0",
                                      " H, 1.5 1.0 5.0", key_shift_record()})},
                 {"IZVOR.AUX", frame_4x3("-3.0")},
                 {"INDCOL.DAT", colours}},
                "\n\n",
                0,
                warning_enter + reconstruct + far_sample(2) + "\r\n\r\n\r\n\r\n" + box_lines('B', "D.TXT") +
                    enter_after_line + "\r\n",
                "",
                {{"SLOJ.AUX", crlf({"   .98787E+01"})}},
                {"MEASUR.AUX", "LEGEND.AUX"}},
        // The ordinary run reads the count of the frame mask's record 2 alone,
        // whatever the count says.
        RunCase{"frame_mask_count_alone",
                with(sample_files({"H, 1 1 10.0"}), {{"IZVOR.AUX", crlf({"4 3 0 0.0 3.0 0.0", "9 7", "111", "111",
                                                                          "110", "011"})}}),
                "\n\n",
                0,
                warning_enter + reconstruct + "\r\n\r\n\r\n\r\n" + box_lines('B', "DATA.TXT") + enter_after_line + "\r\n",
                "",
                {{"SLOJ.AUX", crlf({"   .10000E+02"})}},
                {"MEASUR.AUX"}},
        RunCase{"too_many_samples",
                sample_files(std::vector<std::string>(601, "H, 50 50 2.0")),
                "\n\n",
                0,
                too_many_out(),
                "",
                {{"SLOJ.AUX", crlf({"   .20000E+01"})}},
                {}},
                // The 1000th line after the header is read, the 1001st (accepted) is not.
        RunCase{"lines_after_the_thousandth",
                sample_files(thousand_and_one_lines()),
                "\n\n",
                0,
                warning_enter + reconstruct + far_sample(1) + "\r\n\r\n\r\n\r\n" + box_lines('A', "DATA.TXT") +
                    enter_after_line + "\r\n",
                "",
                {{"SLOJ.AUX", crlf({"   .20000E+01"})}},
                {}},
        // Negative depths, and lines whose key is not exactly "H,".
        RunCase{"no_samples",
                sample_files({"H, 1 1 -0.5", "h, 1 1 5", " H, 1 1 5", "WD 1 2 3"}),
                "\n",
                0,
                warning_enter + reconstruct + "\r\n" + shown("There is no data on depth. Correct the user(s) file; ") +
                    shown("DATA.TXT and RETRAY the processing." + std::string(44, ' ')) + "\r\n",
                "",
                {},
                {"SLOJ.AUX", "MEASUR.AUX"}},
        RunCase{"grid_positions_rounded_once",
                half_positions,
                "\nn\n",
                0,
                warning_enter + reconstruct + "\r\n" + shown("There have been accepted    3 data on depth.") +
                    "\r\n" + sample_question,
                "",
                {{"MEASUR.AUX", crlf({"   .15000E+01   .10000E+02   .10000E+01",
                                      "   .50000E+01   .25500E+02   .20000E+01",
                                      "   .80000E+01   .15000E+02   .30000E+01"})},
                 {"SLOJ.AUX", crlf({"   .20000E+01"})}},
                {"TOCKE.AUX", "CRTEZ.AUX", "LEGEND.AUX"}},
        // A CR ends the field it stands in; only the CR right before the LF
        // belongs to the line end (the first row ends in CR CR LF).
        RunCase{"cr_inside_depth_records",
                sample_files({"H, 1.5 2.5 7\r", "H, 1.0\r 1.0 5.0"}),
                "\n\n",
                0,
                warning_enter + reconstruct + "\r\n\r\n\r\n\r\n" + box_lines('B', "DATA.TXT") + enter_after_line + "\r\n",
                "",
                {{"SLOJ.AUX", crlf({"   .60000E+01"})}},
                {"MEASUR.AUX"}},
        RunCase{"bad_row",
                sample_files({"H, 1 1 5", "WD x", "H, 1 2"}),
                "\n",
                0,
                warning_enter + reconstruct + "\r\n\r\n" + shown("Incorrect data in the row No:   4") +
                    shown("in the user s file: DATA.TXT" + std::string(22, ' ')) + "\r\n",
                "",
                {},
                {"SLOJ.AUX", "MEASUR.AUX"}},
        RunCase{"abort",
                {{"OPBOUN.AUX", ""},
                 {"INDCOL.DAT", colours},
                 {"DOMAIN.AUX", identity_domain()},
                 {"IZVOR.AUX", frame_4x3()}},
                "n and more\n",
                0,
                boundary_question + "\r\n" + shown("Correct and/or change necessary records in the F-data") +
                    shown("in the input (user`s) file and restart the same option") +
                    shown("                 with RETRYING.") + "\r\n",
                "",
                {{"LOSE.AUX", "n\r\n"}, {"DOMAIN.AUX", identity_domain()}},
                {"IZVOR.AUX", "SLOJ.AUX"}},
        // A zoom record without the backup of the mean depth is ignored.
        RunCase{"zoom_record_without_backup",
                with(none_accepted, {{"ZOOM.AUX", "1 1 2\r\n"}}),
                "\n\n",
                0,
                none_accepted_out,
                "",
                {{"SLOJ.AUX", crlf({"   .40000E+01"})}},
                {"TOPOGH.AUX"}}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace topoprep_test
