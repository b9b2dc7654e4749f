// Velocities written to DRAGA1.AUX, DRAGA2.AUX and DRAGA.AUX by whole runs on
// stream functions whose differences are known; both solutions are 0, so PSI1
// is the base stream function and PSI2 is 0.
#include <gtest/gtest.h>

#include "tests/currentfield/fixtures.hpp"

namespace {

using namespace currentfield_test;

Rows water(int m, int n) { return Rows(static_cast<std::size_t>(m), std::string(static_cast<std::size_t>(n), '1')); }
float column_number(int, int j) { return static_cast<float>(j); }
float row_number(int i, int) { return static_cast<float>(i); }

struct GradientCase {
    const char* name;
    int m, n;
    Field psi;
    float u, v;  // at every interior node
};

void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.name; }

class UniformGradient : public testing::TestWithParam<GradientCase> {};

TEST_P(UniformGradient, GivesOneVelocityInsideAndReflectsAtTheBorder) {
    const GradientCase& c = GetParam();
    ProgramRun run;
    run.write_inputs(water(c.m, c.n), c.psi);
    run.run();
    ASSERT_EQ(run.exit_code, 0) << run.err;

    const VelocityGrid first = run.grid("DRAGA1.AUX", c.m, c.n);
    const VelocityGrid second = run.grid("DRAGA2.AUX", c.m, c.n);
    const VelocityGrid sum = run.grid("DRAGA.AUX", c.m, c.n);
    for (int i = 1; i <= c.m; ++i)
        for (int j = 1; j <= c.n; ++j) {
            SCOPED_TRACE(testing::Message() << "node (" << i << ", " << j << ")");
            const bool interior = i > 1 && i < c.m && j > 1 && j < c.n;
            EXPECT_EQ(first.U(i, j), interior ? c.u : 0.0f);
            EXPECT_EQ(first.V(i, j), interior ? c.v : 0.0f);
            EXPECT_EQ(second.U(i, j), 0.0f);
            EXPECT_EQ(second.V(i, j), 0.0f);
            // The sum has border velocities: none across the first and last column
            // for U, none across the first and last row for V.
            EXPECT_EQ(sum.U(i, j), j == 1 || j == c.n ? 0.0f : c.u);
            EXPECT_EQ(sum.V(i, j), i == 1 || i == c.m ? 0.0f : c.v);
        }
}

INSTANTIATE_TEST_SUITE_P(currentfield, UniformGradient,
                         testing::Values(GradientCase{"column growing", 5, 6, column_number, -1.0f, 0.0f},
                                         GradientCase{"row growing", 5, 6, row_number, 0.0f, 1.0f},
                                         GradientCase{"ten columns", 4, 10, column_number, -1.0f, 0.0f},
                                         GradientCase{"eleven columns", 4, 11, row_number, 0.0f, 1.0f}));

TEST(currentfieldVelocityGrids, BlocksOfTenAndElevenColumns) {
    const std::string zero = " .00E+00", minus_one = "-.10E+01";
    std::string nine_minus_ones;
    for (int k = 0; k < 9; ++k) nine_minus_ones += minus_one;

    ProgramRun ten;
    ten.write_inputs(water(4, 10), column_number);
    ten.run();
    const VelocityGrid t = ten.grid("DRAGA.AUX", 4, 10);
    ASSERT_EQ(t.lines.size(), 8u);  // two lines a row
    EXPECT_EQ(t.lines[0], zero + nine_minus_ones.substr(8) + zero);  // the last column has no U
    EXPECT_EQ(t.lines[1].size(), 80u);

    ProgramRun eleven;
    eleven.write_inputs(water(4, 11), column_number);
    eleven.run();
    const VelocityGrid e = eleven.grid("DRAGA.AUX", 4, 11);
    ASSERT_EQ(e.lines.size(), 16u);  // four lines a row, the second and fourth of one value
    EXPECT_EQ(e.lines[0], zero + nine_minus_ones);
    EXPECT_EQ(e.lines[1], zero);
    EXPECT_EQ(e.lines[3], zero);
}

TEST(currentfieldVelocityGrids, RelativeDepthTwoHalvesTheVelocity) {
    ProgramRun run;
    run.write_inputs(water(5, 6), column_number);
    run.write("TOPOGH.AUX", suite_test::crlf({"10.0 20.0"}) + grid_rows(5, 6, [](int i, int j) {
                                return i == 3 && j == 3 ? 20.0f : 10.0f;
                            }));
    run.write("SLOJ.AUX", suite_test::crlf({"   .10000E+02"}));
    run.run();
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const char* name : {"DRAGA1.AUX", "DRAGA.AUX"}) {
        const VelocityGrid g = run.grid(name, 5, 6);
        EXPECT_EQ(g.U(3, 3), -0.5f) << name;
        EXPECT_EQ(g.U(3, 4), -1.0f) << name;  // the mean depth: relative depth 1.0
        EXPECT_EQ(g.V(3, 3), 0.0f) << name;
    }
}

TEST(currentfieldVelocityGrids, DigitTwoNodesGetNoVelocity) {
    // (1,3) and (3,3) are 2; (3,4) is a 3 beside a 2 and stays 3; (2,2) is a 7.
    ProgramRun run;
    run.write_inputs({"112111", "171111", "112311", "111111", "111111"}, column_number);
    run.run();
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const char* name : {"DRAGA1.AUX", "DRAGA2.AUX", "DRAGA.AUX"}) {
        const VelocityGrid g = run.grid(name, 5, 6);
        EXPECT_EQ(g.U(3, 3), 0.0f) << name;
        EXPECT_EQ(g.U(1, 3), 0.0f) << name;
    }
    for (const char* name : {"DRAGA1.AUX", "DRAGA.AUX"}) {
        const VelocityGrid g = run.grid(name, 5, 6);
        EXPECT_EQ(g.U(3, 4), -1.0f) << name;
        EXPECT_EQ(g.U(2, 2), -1.0f) << name;
    }
    EXPECT_EQ(run.grid("DRAGA.AUX", 5, 6).U(1, 2), -1.0f);  // a border velocity node
}

}  // namespace
