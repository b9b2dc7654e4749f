// The rotating progress indicator, record by record.
#include <gtest/gtest.h>

#include "common/console.hpp"
#include "currentfield/steps.hpp"
#include "host/console_io.hpp"

namespace {

std::string line(int periods) {
    std::string s = "progressing";
    if (periods > 0) s.append(" ").append(static_cast<std::size_t>(periods), '.');
    // The carriage return moves back without erasing, so the padding must cover a longer earlier
    // line; five periods reach 17 characters.
    s.resize(34, ' ');
    return s;
}

TEST(currentfieldProgress, CyclesThroughSixLinesRewrittenInPlace) {
    host::ScriptedConsole io;
    rec::Console con(io);
    currentfield::Progress progress;
    std::string expected;
    // The seventh call shows no periods again, while the counter goes on to 7 instead of wrapping
    // with the display.
    for (int periods : {0, 1, 2, 3, 4, 5, 0}) {
        currentfield::show_progress(con, progress);
        expected.append("\r").append(line(periods));
    }
    EXPECT_EQ(io.out, expected);
    EXPECT_EQ(progress.counter, 7);
}

TEST(currentfieldProgress, PeriodZeroBlanksTheLineAndKeepsTheCounter) {
    host::ScriptedConsole io;
    rec::Console con(io);
    currentfield::Progress progress;
    for (int k = 0; k < 3; ++k) currentfield::show_progress(con, progress);
    progress.period = 0;
    currentfield::show_progress(con, progress);
    EXPECT_EQ(progress.counter, 3);
    // 35 characters are the carriage return and 34 blanks, so the three earlier records stay out
    // of the comparison.
    EXPECT_EQ(io.out.substr(io.out.size() - 35), "\r" + std::string(34, ' '));
}

}  // namespace
