// The scaling pass: after the real model chain, and on small grids written
// by hand whose sums can be worked out.
#include <gtest/gtest.h>

#include "tests/windprep/expected.hpp"
#include "tests/windprep/in_process.hpp"
#include "tests/windprep/windprep_case.hpp"

namespace windprep_test {
namespace {

using suite_test::crlf;

std::string repeated(const std::string& field, int count)
{
    std::string s;
    for (int k = 0; k < count; ++k)
        s += field;
    return s;
}

// A 2 x 11 mesh, each block of 11 values on two lines. First grid U = J,
// V = -I; second grid U = 0.5, V = 0.1 J.
const std::string u_first = " .10E+01 .20E+01 .30E+01 .40E+01 .50E+01 .60E+01 .70E+01 .80E+01 .90E+01 .10E+02";
const std::string v_second = " .10E+00 .20E+00 .30E+00 .40E+00 .50E+00 .60E+00 .70E+00 .80E+00 .90E+00 .10E+01";
const std::string first_grid = crlf({u_first, " .11E+02", repeated("-.10E+01", 10), "-.10E+01",
                                     u_first, " .11E+02", repeated("-.20E+01", 10), "-.20E+01"});
const std::string second_grid = crlf({repeated(" .50E+00", 10), " .50E+00", v_second, " .11E+01",
                                      repeated(" .50E+00", 10), " .50E+00", v_second, " .11E+01"});
// Factor 1: U = J + 0.5 (10.5 and 11.5 round half up), V = 0.1 J - I.
const std::string u_sum = " .15E+01 .25E+01 .35E+01 .45E+01 .55E+01 .65E+01 .75E+01 .85E+01 .95E+01 .11E+02";
const std::string sum_grid = crlf({
    u_sum, " .12E+02",
    "-.90E+00-.80E+00-.70E+00-.60E+00-.50E+00-.40E+00-.30E+00-.20E+00-.10E+00 .00E+00", " .10E+00",
    u_sum, " .12E+02",
    "-.19E+01-.18E+01-.17E+01-.16E+01-.15E+01-.14E+01-.13E+01-.12E+01-.11E+01-.10E+01", "-.90E+00"});
// What currentfield left: the same length as the new file.
const std::string old_sum_grid = crlf({repeated(" .00E+00", 10), " .00E+00", repeated(" .00E+00", 10), " .00E+00",
                                       repeated(" .00E+00", 10), " .00E+00", repeated(" .00E+00", 10), " .00E+00"});

struct HandGrids : WindCase {
    HandGrids()
    {
        all_water_mesh(2, 11);
        write("DRAGA1.AUX", first_grid);
        write("DRAGA2.AUX", second_grid);
        write("DRAGA.AUX", old_sum_grid);
    }
};

// The console of the scaling pass up to the Enter prompt and after it.
const std::string question_console = "\r\n\r\n\r\n\r\n\r\nPress ENTER to continue \r\n";

TEST(WindprepScaling, FactorOneAddsTheGrids)
{
    HandGrids c;
    // Y, the Enter of the prompt, an empty line, then the factor with more text behind it.
    const auto r = c.run({"1"}, "Y\n\n1, and the rest\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, question_console + "\r\n\r\n\r\nEnter the value of scaling factor: \r\n\r\n");
    EXPECT_EQ(c.read("DRAGA.AUX"), sum_grid);
    EXPECT_FALSE(c.exists("DRAGA1.AUX"));
    EXPECT_FALSE(c.exists("DRAGA2.AUX"));
    EXPECT_EQ(c.kvz_log(), "1\n");
}

TEST(WindprepScaling, FactorZeroLeavesTheSecondGrid)
{
    HandGrids c;
    ASSERT_EQ(c.run({"1"}, "y\n\n0\n").exit_code, 0);
    EXPECT_EQ(c.read("DRAGA.AUX"), second_grid);
}

// After the real chain: Y and y scale (factor 0: the second grid alone);
// any other key deletes both grid files unread and keeps DRAGA.AUX.
struct AnswerCase {
    const char* name;
    std::string input;
    bool scaled;
};

void PrintTo(const AnswerCase& k, std::ostream* os) { *os << k.name; }

class WindprepScalingAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(WindprepScalingAnswers, AfterTheModelChain)
{
    WindCase c;
    if (!c.run_model_chain())
        GTEST_SKIP() << "bandsolve or currentfield not built";
    const std::string second = c.read("DRAGA2.AUX");
    const std::string sum = c.read("DRAGA.AUX");
    const auto r = c.run({"1"}, GetParam().input);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.read("DRAGA.AUX"), GetParam().scaled ? second : sum);
    if (!GetParam().scaled) {
        EXPECT_EQ(r.out, question_console + "\r\n");
    }
    EXPECT_FALSE(c.exists("DRAGA1.AUX"));
    EXPECT_FALSE(c.exists("DRAGA2.AUX"));
    EXPECT_EQ(c.kvz_log(), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, WindprepScalingAnswers,
                         testing::Values(AnswerCase{"Y", "Y\n\n0\n", true}, AnswerCase{"y", "y\n\n0\n", true},
                                         AnswerCase{"n", "n\n", false}, AnswerCase{"Enter", "\n\n", false},
                                         AnswerCase{"Escape", "\x1b\n", false}),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });


std::string question_with(const std::string& answer)
{
    return padded("Do you wish to carry out such scaling? (Y/N):" + answer, 64);
}

// The panel stays up; the answer stands at row 20 from column 55. A function
// key answers N: both files go through the command processor.
TEST(WindprepScalingPanel, AnswerShownAfterTheQuestion)
{
    struct {
        std::string input;
        std::string shown;
        std::vector<std::string> commands;
    } const cases[] = {
        {"\x1bOP\n", "N ", {"DEL DRAGA1.AUX  ", "DEL DRAGA2.AUX  ", "KVZ.EXE 1"}},
        {"y\n\n1\n", "Y ", {"KVZ.EXE 1"}},
    };
    for (const auto& k : cases) {
        HandGrids c;
        const auto r = run_in_process(c.path().string(), {"1"}, k.input, true);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.commands, k.commands);
        const std::vector<std::string> rows = {
            panel_blank, panel_blank, panel_top, panel_side, panel_side,
            panel_side_with("The initailly dedfined boundary values of flow can"),
            panel_side_with("be scaled in order to get a more realistic current"),
            panel_side_with("         pattern around the open boundary."),
            panel_side, panel_side, panel_bottom, panel_blank, panel_blank, panel_blank, question_with(k.shown)};
        for (int row = 6; row <= 20; ++row) {
            EXPECT_EQ(panel_text(*r.screen, row), rows[static_cast<std::size_t>(row - 6)]) << "row " << row;
            EXPECT_TRUE(panel_attribute(*r.screen, row, 0x1E)) << "row " << row;
        }
        EXPECT_EQ(r.screen->row_text(21), std::string(80, ' '));
        EXPECT_TRUE(r.screen->cursor_hidden());
        EXPECT_EQ(r.screen->restore_count(), 0);
    }
}

// Runs that change nothing: a grid file missing, the colour file missing,
// and a mesh of more than 4000 nodes, whose second grid would not fit.
struct KeptCase {
    const char* name;
    std::function<void(const WindCase&)> prepare;
    std::string out;
};

void PrintTo(const KeptCase& k, std::ostream* os) { *os << k.name; }

class WindprepScalingKeeps : public testing::TestWithParam<KeptCase> {};

TEST_P(WindprepScalingKeeps, BothFilesStay)
{
    HandGrids c;
    GetParam().prepare(c);
    const bool first = c.exists("DRAGA1.AUX"), second = c.exists("DRAGA2.AUX");
    const auto r = c.run({"1"}, "Y\n\n1\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(c.exists("DRAGA1.AUX"), first);
    EXPECT_EQ(c.exists("DRAGA2.AUX"), second);
    EXPECT_EQ(c.read("DRAGA.AUX"), old_sum_grid);
    EXPECT_EQ(c.kvz_log(), "1\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindprepScalingKeeps,
    testing::Values(
        KeptCase{"OnlyFirstGrid", [](const WindCase& c) { std::filesystem::remove(c / "DRAGA2.AUX"); }, ""},
        KeptCase{"OnlySecondGrid", [](const WindCase& c) { std::filesystem::remove(c / "DRAGA1.AUX"); }, ""},
        KeptCase{"NoColourFile", [](const WindCase& c) { std::filesystem::remove(c / "INDCOL.DAT"); }, ""},
        KeptCase{"MoreThan4000Nodes", [](const WindCase& c) { c.all_water_mesh(1, 4001); },
                 "Too small internal arrays.\r\nNumber of nodes of the numerical mesh is:  4001\r\n"}),
    [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// 4000 nodes still fit: the run gets past the panel.
TEST(WindprepScaling, FourThousandNodesFit)
{
    WindCase c;
    c.all_water_mesh(40, 100);
    std::string grid;
    for (int block = 0; block < 2 * 40; ++block)
        grid += crlf(std::vector<std::string>(10, repeated(" .00E+00", 10)));
    c.write("DRAGA1.AUX", grid);
    c.write("DRAGA2.AUX", grid);
    ASSERT_EQ(c.run({"1"}, "Y\n\n2\n").exit_code, 0);
    EXPECT_EQ(c.read("DRAGA.AUX"), grid);
    EXPECT_FALSE(c.exists("DRAGA1.AUX"));
}

// Stops with a run-time error: the grid files read so far are gone,
// DRAGA.AUX is unchanged and KVZ is not started.
TEST(WindprepScaling, UnreadableFactorStopsAfterTheDeletes)
{
    for (const std::string input : {"Y\n\nabc\n", "Y\n\n\n"}) {
        HandGrids c;
        const auto r = c.run({"1"}, input);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find("READ(CON)"), std::string::npos) << r.err;
        EXPECT_FALSE(c.exists("DRAGA1.AUX"));
        EXPECT_FALSE(c.exists("DRAGA2.AUX"));
        EXPECT_EQ(c.read("DRAGA.AUX"), old_sum_grid);
        EXPECT_EQ(c.kvz_log(), "");
    }
}

// Stops before the answer: the end of the input at the question, colours
// that do not read as integers. Both grid files stay; KVZ is not started.
TEST(WindprepScaling, StopBeforeTheAnswerKeepsTheFiles)
{
    struct {
        std::string colours, input, stop;
    } const cases[] = {
        {"1 14\r\n", "", "F6501: READ(CON)"},
        {"blue 14\r\n", "Y\n\n1\n", "READ(INDCOL.DAT)"},
    };
    for (const auto& k : cases) {
        HandGrids c;
        c.write("INDCOL.DAT", k.colours);
        const auto r = c.run({"1"}, k.input);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find(k.stop), std::string::npos) << r.err;
        EXPECT_TRUE(c.exists("DRAGA1.AUX"));
        EXPECT_TRUE(c.exists("DRAGA2.AUX"));
        EXPECT_EQ(c.read("DRAGA.AUX"), old_sum_grid);
        EXPECT_EQ(c.kvz_log(), "");
    }
}

// DRAGA.AUX is opened whether or not it exists and written from its start:
// the bytes beyond the new end of a longer old file stay.
TEST(WindprepScaling, CombinedGridWrittenFromTheStart)
{
    const std::string tail = "left by a larger mesh\r\n";
    struct {
        bool old_file;
        std::string expected;
    } const cases[] = {{false, sum_grid}, {true, sum_grid + tail}};
    for (const auto& k : cases) {
        HandGrids c;
        if (k.old_file)
            c.write("DRAGA.AUX", old_sum_grid + tail);
        else
            std::filesystem::remove(c / "DRAGA.AUX");
        ASSERT_EQ(c.run({"1"}, "Y\n\n1\n").exit_code, 0);
        EXPECT_EQ(c.read("DRAGA.AUX"), k.expected);
    }
}

TEST(WindprepScaling, ShortGridFileStopsWithTheFirstDeleted)
{
    HandGrids c;
    c.write("DRAGA2.AUX", second_grid.substr(0, second_grid.size() / 2));
    const auto r = c.run({"1"}, "Y\n\n1\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("READ(DRAGA2.AUX)"), std::string::npos) << r.err;
    EXPECT_FALSE(c.exists("DRAGA1.AUX"));
    EXPECT_TRUE(c.exists("DRAGA2.AUX"));
    EXPECT_EQ(c.read("DRAGA.AUX"), old_sum_grid);
}

}  // namespace
}  // namespace windprep_test
