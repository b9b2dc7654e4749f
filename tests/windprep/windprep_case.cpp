/*
 * Fills a temporary directory with a full set of windprep inputs, so that a test rewrites or
 * removes just the file it is about. The constructor uses the same wind and mesh writers that
 * tests call later to replace a part. Programs run in that directory, where the fake KVZ leaves
 * its log.
 */
#include "tests/windprep/windprep_case.hpp"

#include <gtest/gtest.h>

namespace windprep_test {

using suite_test::crlf;

const std::vector<std::string> default_wind = {"WD 1 0", "WP 1 2 3"};

WindCase::WindCase()
{
    write("GALEBRIS.AUX", "");
    write("DOMAIN.AUX", crlf({"WIND.DAT", "0 0 1.0 0.0 1.0", "0.0 0.0 0.0"}));
    wind(default_wind);
    all_water_mesh(3, 3);
    write("SLOJ.AUX", crlf({"   .10000E+02"}));
    write("INDCOL.DAT", crlf({"1 14"}));
    suite_test::write_recording_program(path(), "KVZ.EXE", "KVZ.LOG");
}

void WindCase::wind(const std::vector<std::string>& lines) const
{
    std::vector<std::string> all = {"user data: wind over the test basin"};
    all.insert(all.end(), lines.begin(), lines.end());
    write("WIND.DAT", crlf(all));
}

void WindCase::all_water_mesh(int m, int n) const
{
    std::vector<std::string> lines = {std::to_string(m) + " " + std::to_string(n) + " 0.0 0.0", "0"};
    // Each mesh row starts on a new line: N = 100 gives lines of 80 and 20 digits.
    for (int i = 0; i < m; ++i)
        for (int left = n; left > 0; left -= 80)  // 80 digits to a line
            lines.push_back(std::string(static_cast<std::size_t>(left < 80 ? left : 80), '1'));
    write("ADJUST.AUX", crlf(lines));
}

suite_test::RunResult WindCase::run(const std::vector<std::string>& args, const std::string& input) const
{
    return suite_test::run(path(), "windprep", args, input);
}

bool WindCase::run_model_chain() const
{
    // Checked before any file is written, so a false result leaves the inputs unchanged.
    for (const char* program : {"bandsolve", "currentfield"})
        if (!std::filesystem::exists(suite_test::program_path(program)))
            return false;
    all_water_mesh(5, 6);
    const std::string row = " .1000E+00 .2000E+00 .3000E+00 .4000E+00 .5000E+00 .6000E+00";
    write("TEMEL2.AUX", crlf({"0", row, row, row, row, row}));
    EXPECT_EQ(run({"0"}).exit_code, 0);
    EXPECT_EQ(suite_test::run(path(), "bandsolve").exit_code, 0);
    EXPECT_EQ(suite_test::run(path(), "currentfield").exit_code, 0);
    EXPECT_TRUE(exists("DRAGA1.AUX") && exists("DRAGA2.AUX") && exists("DRAGA.AUX"));
    // The set-up run has already logged a KVZ start, which a later kvz_log would otherwise
    // include.
    std::filesystem::remove(path() / "KVZ.LOG");
    return true;
}

std::string WindCase::kvz_log() const { return exists("KVZ.LOG") ? read("KVZ.LOG") : ""; }

}  // namespace windprep_test
