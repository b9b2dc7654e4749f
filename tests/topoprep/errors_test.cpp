// Runs of the built topoprep that stop: outputs that exist already (run-time
// errors), missing inputs (silent ends) and input the program refuses.
#include <gtest/gtest.h>

#include "common/runtime_stop.hpp"
#include "tests/support/test_support.hpp"
#include "tests/topoprep/fixtures.hpp"

namespace topoprep_test {
namespace {

using suite_test::crlf;

// The expected text comes from the runtime's own message function, so these cases check which
// error, statement and file are reported, not the wording itself.
std::string exists_error(const char* file) { return rec::io_stop_message(rec::err::file_exists, rec::Stmt::OPEN, file); }

// The base for cases that leave out later inputs; each case adds just the files needed to get as
// far as the one it lacks.
const Files colours = {{"INDCOL.DAT", "1 14\r\n"}};

// Three accepted samples; the yes answer writes every output of the full way.
const Files accepted_three = sample_files({"H, 1 1 10", "H, 2 2 20", "H, 3 1 30"});
// The empty line answers the warning panel's Enter, and y the question asked after the samples.
const std::string yes = "\ny\n";
// Content that no run would write, so finding it afterwards shows that the existing file was left
// alone.
const std::string old = "old\r\n";

// No sample accepted: box A and the mean depth file.
const Files accepted_none = sample_files({"H, 50 50 1"});

// The mere presence of the empty OPBOUN.AUX brings up the question about continuing, which comes
// before the warning panel.
const Files abort_inputs = with(colours, {{"OPBOUN.AUX", ""}, {"IZVOR.AUX", frame_4x3()}});

Files frame(const std::string& first_record) {
    // The list now holds IZVOR.AUX twice; run_case writes the files in order, so this later one
    // takes effect. Only the first record varies between cases, and the mask rows below it stay 2
    // by 2.
    return with(sample_files({"H, 1 1 10"}), {{"IZVOR.AUX", crlf({first_record, "0", "11", "11"})}});
}

std::string refusal(const std::string& text) {
    // The refusal comes after the warning and the heading of the sample reading, so the expected
    // output also fixes how far the run gets.
    return warning_enter + reconstruct + "\r\n" + shown(text) + "\r\n";
}

// In the order in which the full way creates them, on which the ExistingOutputs cases rely.
const std::vector<std::string> every_output = {"MEASUR.AUX", "TOCKE.AUX", "CRTEZ.AUX", "LEGEND.AUX", "SLOJ.AUX"};

// One test body serves the three tables below. Each case's name becomes part of the test name, so
// it may hold only letters, digits and underscores and must be unique within its table.
class TopoprepStop : public testing::TestWithParam<RunCase> {};

TEST_P(TopoprepStop, EndsAsItShould) { run_case(GetParam()); }

// Each case plants one output in advance and expects exit code 1, the error naming that file, its
// old bytes untouched and the outputs that come after it absent. With CRTEZ.AUX planted, for
// example, LEGEND.AUX and SLOJ.AUX must be missing, while nothing is said of MEASUR.AUX and
// TOCKE.AUX, which come earlier. Console output is not compared here. Answering n skips the way
// through TOCKE.AUX, so SLOJ.AUX is reached directly.
INSTANTIATE_TEST_SUITE_P(
    ExistingOutputs, TopoprepStop,
    testing::Values(
        RunCase{"measur_exists", with(accepted_three, {{"MEASUR.AUX", old}}), yes, 1, std::nullopt,
                exists_error("MEASUR.AUX"), {{"MEASUR.AUX", old}},
                {"TOCKE.AUX", "CRTEZ.AUX", "LEGEND.AUX", "SLOJ.AUX"}},
        RunCase{"tocke_exists", with(accepted_three, {{"TOCKE.AUX", old}}), yes, 1, std::nullopt,
                exists_error("TOCKE.AUX"), {{"TOCKE.AUX", old}}, {"CRTEZ.AUX", "LEGEND.AUX", "SLOJ.AUX"}},
        RunCase{"crtez_exists", with(accepted_three, {{"CRTEZ.AUX", old}}), yes, 1, std::nullopt,
                exists_error("CRTEZ.AUX"), {{"CRTEZ.AUX", old}}, {"LEGEND.AUX", "SLOJ.AUX"}},
        RunCase{"legend_exists", with(accepted_three, {{"LEGEND.AUX", old}}), yes, 1, std::nullopt,
                exists_error("LEGEND.AUX"), {{"LEGEND.AUX", old}}, {"SLOJ.AUX"}},
        RunCase{"sloj_exists_after_samples", with(accepted_three, {{"SLOJ.AUX", old}}), "\nn\n", 1, std::nullopt,
                exists_error("SLOJ.AUX"), {{"SLOJ.AUX", old}}, {"TOCKE.AUX"}},
        RunCase{"sloj_exists_after_box", with(accepted_none, {{"SLOJ.AUX", old}}), "\n\n", 1, std::nullopt,
                exists_error("SLOJ.AUX"), {{"SLOJ.AUX", old}}, {}},
        // The frame mask file is already gone when the abort flag cannot be created.
        RunCase{"lose_exists", with(abort_inputs, {{"LOSE.AUX", old}}), "N\n", 1, std::nullopt,
                exists_error("LOSE.AUX"), {{"LOSE.AUX", old}}, {"IZVOR.AUX"}}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// A missing input ends the run with exit code 0 and nothing on standard error, so the expected
// console output is what shows where it stopped: nothing at all without the colour file, the
// warning without the domain file, the heading as well without the frame mask. An input that
// exists but is empty is different: DATA.TXT without its header line is a read past the end, with
// exit code 1.
INSTANTIATE_TEST_SUITE_P(
    MissingInputs, TopoprepStop,
    testing::Values(
        RunCase{"no_colour_file", {{"DOMAIN.AUX", identity_domain()}}, "", 0, "", "", {}, every_output},
        RunCase{"no_colour_file_for_question", {{"OPBOUN.AUX", ""}, {"IZVOR.AUX", frame_4x3()}}, "", 0, "", "",
                {{"IZVOR.AUX", frame_4x3()}}, {"LOSE.AUX"}},
        RunCase{"no_domain_file", colours, "\n", 0, warning_enter + "\r\n", "", {}, every_output},
        RunCase{"no_user_data_file", with(colours, {{"DOMAIN.AUX", identity_domain()}}), "\n", 0,
                warning_enter + "\r\n", "", {}, every_output},
        RunCase{"no_frame_mask_file",
                with(colours, {{"DOMAIN.AUX", identity_domain()}, {"DATA.TXT", user_data({"H, 1 1 10"})}}), "\n",
                0, warning_enter + reconstruct + "\r\n", "", {}, every_output},
        // Abort answered, but there is no frame mask file to remove.
        RunCase{"abort_without_frame_mask", with(colours, {{"OPBOUN.AUX", ""}}), "n\n", 0,
                "\r\n\r\n\r\n" + shown("Do you wish to continue the processing? (Y/N): "), "", {}, {"LOSE.AUX"}},
        RunCase{"user_data_file_empty", with(colours, {{"DOMAIN.AUX", identity_domain()}, {"DATA.TXT", ""}}),
                "\n", 1, warning_enter + "\r\n", rec::io_stop_message(rec::err::past_end, rec::Stmt::READ, "DATA.TXT"),
                {}, every_output}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// The first two numbers of the record are the grid's size: 101 times 50 is 5050 nodes, just over
// the limit of 5000. A size of 1 leaves no interval to divide the width 0.0 to 3.0 by, and 3.0 to
// 3.0 has no width, so both lack a spacing. A refusal is told on standard output and still exits
// with 0.
INSTANTIATE_TEST_SUITE_P(
    RefusedFrames, TopoprepStop,
    testing::Values(
        RunCase{"too_many_nodes", frame("101 50 0 0.0 3.0 0.0"), "\n", 0,
                refusal("The grid of IZVOR.AUX does not fit in 5000 nodes."), "", {}, every_output},
        RunCase{"one_row", frame("1 2 0 0.0 3.0 0.0"), "\n", 0,
                refusal("The frame mask file IZVOR.AUX gives no grid spacing."), "", {}, every_output},
        RunCase{"no_spacing", frame("2 2 0 3.0 3.0 0.0"), "\n", 0,
                refusal("The frame mask file IZVOR.AUX gives no grid spacing."), "", {}, every_output}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace topoprep_test
