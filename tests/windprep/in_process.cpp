/*
 * Runs windprep_main against a scripted console and returns its results with the first-key and
 * final screens, plus helpers for checking panel rows.
 */
#include "tests/windprep/in_process.hpp"

#include "windprep/windprep.hpp"

namespace windprep_test {

InProcessRun run_in_process(const std::string& dir, const std::vector<std::string>& args,
                            const std::string& input, bool terminal)
{
    InProcessRun result;
    result.screen = std::make_unique<host::TextScreen>();
    SnapshotConsole io(input, *result.screen, terminal);
    suite_test::InProcess platform(io, *result.screen, dir, args);
    // Assigns the base part only, so the screen set above is kept.
    static_cast<suite_test::InProcessRun&>(result) = suite_test::run_in_process(platform, windprep_main);
    result.at_first_key = io.at_first_key;
    return result;
}

std::string panel_side_with(const std::string& text)
{
    std::string line = panel_side;
    // Index 6 is column 16. Text beyond 52 characters is cut and shorter text leaves blanks, so
    // the line stays 64 long.
    line.replace(6, text.size() < 52 ? text.size() : 52, text.substr(0, 52));
    return line;
}

std::string panel_text(const host::TextScreen& screen, int row) { return screen.row_text(row).substr(9, 64); }

bool panel_attribute(const host::TextScreen& screen, int row, unsigned char attr)
{
    for (int col = 10; col <= 73; ++col)
        if (screen.cell(row, col).attr != attr)
            return false;
    return true;
}

}  // namespace windprep_test
