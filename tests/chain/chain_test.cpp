// The whole model chain run with the built programs, as a user runs it:
// topoprep, windprep 0, bandsolve, currentfield and windprep 1 with their
// typed answers, in one fresh directory.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/currentfield/fixtures.hpp"

namespace {

namespace fs = std::filesystem;
using currentfield_test::Rows;
using currentfield_test::VelocityGrid;
using suite_test::crlf;

bool programs_built() {
    for (const char* p : {"topoprep", "windprep", "bandsolve", "currentfield"})
        if (!fs::exists(suite_test::program_path(p))) return false;
    return true;
}

// One program of the chain; it must end in order.
void step(const suite_test::TempDir& dir, const char* program, std::vector<std::string> args,
          const std::string& answers) {
    const suite_test::RunResult r = suite_test::run(dir.path(), program, args, answers);
    ASSERT_EQ(r.exit_code, 0) << program << "\n" << r.out << r.err;
}

// Runs the chain up to currentfield; topoprep's answers are Enter after its
// warning and N to the question on the sampling points.
void run_to_currentfield(const suite_test::TempDir& dir) {
    ASSERT_NO_FATAL_FAILURE(step(dir, "topoprep", {}, "\nn\n"));
    ASSERT_TRUE(dir.exists("SLOJ.AUX"));
    ASSERT_NO_FATAL_FAILURE(step(dir, "windprep", {"0"}, "\n"));
    ASSERT_NO_FATAL_FAILURE(step(dir, "bandsolve", {}, ""));
    ASSERT_NO_FATAL_FAILURE(step(dir, "currentfield", {}, ""));
}

// The scaling pass: Y, Enter, then the factor.
void run_scaling(const suite_test::TempDir& dir, const std::string& factor) {
    ASSERT_NO_FATAL_FAILURE(step(dir, "windprep", {"1"}, "y\n" + factor + "\n"));
    EXPECT_FALSE(dir.exists("DRAGA1.AUX"));
    EXPECT_FALSE(dir.exists("DRAGA2.AUX"));
}

// The turn of node (I, J) about the centre (IC, JC): U is the velocity along
// the row index (U = -dpsi/dJ), V along the column index (V = +dpsi/dI), so
// (I - IC) * V - (J - JC) * U is negative where the flow turns from row 1
// towards column N, then row M, then column 1.
double turn(const VelocityGrid& g, int i, int j) {
    const double ic = (g.m + 1) / 2.0, jc = (g.n + 1) / 2.0;
    return (i - ic) * g.V(i, j) - (j - jc) * g.U(i, j);
}

bool corner(const VelocityGrid& g, int i, int j) { return (i == 1 || i == g.m) && (j == 1 || j == g.n); }

// Every interior node, and with BORDER every border node but the four corners
// (where the reflection leaves no velocity), turns the same way.
void expect_single_gyre(const VelocityGrid& g, int sense, const char* name, bool border) {
    for (int i = 1; i <= g.m; ++i)
        for (int j = 1; j <= g.n; ++j) {
            const bool interior = i > 1 && i < g.m && j > 1 && j < g.n;
            if (corner(g, i, j) || (!interior && !border)) continue;
            EXPECT_GT(sense * turn(g, i, j), 0.0) << name << " node (" << i << ", " << j << ")";
        }
}

void expect_zero(const VelocityGrid& g, const char* name) {
    for (float x : g.u) EXPECT_EQ(x, 0.0f) << name;
    for (float x : g.v) EXPECT_EQ(x, 0.0f) << name;
}

// A closed rectangle of 8 x 10 water nodes, no obstacles, depth samples inside
// the frame and a wind along the rows whose speed grows or falls linearly
// across it, so the wind load is the same at every knot.
void write_closed_rectangle(const suite_test::TempDir& dir, const std::string& profile, bool base) {
    const Rows mask(8, std::string(10, '1'));
    dir.write("ADJUST.AUX", currentfield_test::mask_file(mask));
    Rows frame = {"8 10 0 0.0 700.0 0.0", "0"};
    frame.insert(frame.end(), mask.begin(), mask.end());
    dir.write("IZVOR.AUX", crlf(frame));
    dir.write("DOMAIN.AUX", crlf({"RECT.DAT", "1 1 1.0 0.0 1.0", "0.0 0.0 0.0"}));
    dir.write("RECT.DAT", crlf({"closed rectangle", "H, 200.0, 300.0, 10.0", "H, 400.0, 500.0, 12.0",
                                "H, 300.0, 600.0, 11.0", "WD 1.0 0.0", "WP " + profile, "WB 0.002",
                                "WS 0.0013"}));
    dir.write("INDCOL.DAT", crlf({"1 15"}));
    dir.write("GALEBRIS.AUX", "");
    if (base)
        dir.write("TEMEL2.AUX", crlf({"0"}) + currentfield_test::grid_rows(8, 10, [](int, int) { return 0.0f; }));
}

struct GyreCase {
    const char* name;
    std::string profile;  // speeds at s = -R, 0, +R
    bool base;            // a base stream function of zeros: two right-hand sides
    int sense;            // -1: row 1 towards column N; +1 the other way
    const char* wind_file;
    const char* zero_file;
};

void PrintTo(const GyreCase& c, std::ostream* os) { *os << c.name; }

class ClosedRectangle : public testing::TestWithParam<GyreCase> {};

// The wind load is 0.1 Cs / H^2 times dV/ds, so a speed growing across the
// wind loads every knot alike and positively; the operator (Cc on the
// diagonal, -Cn at the neighbours, Cc = 8 Cn) then gives a positive stream
// function, 0 on the coast and highest in the middle: one gyre. A falling
// speed turns it round.
TEST_P(ClosedRectangle, TurnsOneGyreTheWayTheShearDrivesIt) {
    if (!programs_built()) GTEST_SKIP() << "the model programs are not built";
    const GyreCase& c = GetParam();
    suite_test::TempDir dir;
    write_closed_rectangle(dir, c.profile, c.base);
    ASSERT_NO_FATAL_FAILURE(run_to_currentfield(dir));

    expect_single_gyre(currentfield_test::read_velocity_grid(dir.read(c.wind_file), 8, 10), c.sense, c.wind_file,
                       false);
    expect_zero(currentfield_test::read_velocity_grid(dir.read(c.zero_file), 8, 10), c.zero_file);
    expect_single_gyre(currentfield_test::read_velocity_grid(dir.read("DRAGA.AUX"), 8, 10), c.sense, "DRAGA.AUX",
                       true);

    // A factor of 1 on a boundary-flow current of 0 leaves the wind current alone,
    // interior nodes only, as the two single grids hold it.
    const std::string wind = dir.read(c.wind_file);
    ASSERT_NO_FATAL_FAILURE(run_scaling(dir, "1"));
    EXPECT_EQ(dir.read("DRAGA.AUX"), wind);
}

INSTANTIATE_TEST_SUITE_P(
    chain, ClosedRectangle,
    testing::Values(
        // One right-hand side: the wind current is the first solution; PSI2 stays 0.
        GyreCase{"speed growing across the wind", "4.0 6.0 8.0", false, -1, "DRAGA1.AUX", "DRAGA2.AUX"},
        // Two right-hand sides: the base flow of zeros gives 0, the wind current is second.
        GyreCase{"speed falling across the wind", "8.0 6.0 4.0", true, +1, "DRAGA2.AUX", "DRAGA1.AUX"}));

// The bundled example: flow through the open boundary, none at its digit-2
// ends, and the scaled sum of the two currents.
TEST(chainExampleBasin, CarriesTheBoundaryFlowAndScalesIt) {
    if (!programs_built()) GTEST_SKIP() << "the model programs are not built";
    suite_test::TempDir dir;
    for (const auto& f : fs::directory_iterator(EXAMPLE_BASIN_DIR)) fs::copy(f.path(), dir / f.path().filename().string());
    ASSERT_NO_FATAL_FAILURE(run_to_currentfield(dir));

    const int m = 16, n = 24;
    const VelocityGrid boundary = currentfield_test::read_velocity_grid(dir.read("DRAGA1.AUX"), m, n);
    const VelocityGrid wind = currentfield_test::read_velocity_grid(dir.read("DRAGA2.AUX"), m, n);
    // The base stream function rises along the open boundary (column 23) from
    // row 5 to the middle and falls to row 12: across it, flow one way over the
    // northern half and the other way over the southern half.
    for (int i : {6, 7}) EXPECT_GT(boundary.V(i, 23), 0.0f) << "row " << i;
    for (int i : {10, 11}) EXPECT_LT(boundary.V(i, 23), 0.0f) << "row " << i;
    for (const VelocityGrid* g : {&boundary, &wind})
        for (int i : {5, 12}) {
            EXPECT_EQ(g->U(i, 23), 0.0f) << "digit 2 at row " << i;
            EXPECT_EQ(g->V(i, 23), 0.0f) << "digit 2 at row " << i;
        }

    ASSERT_NO_FATAL_FAILURE(run_scaling(dir, "1.5"));
    const VelocityGrid scaled = currentfield_test::read_velocity_grid(dir.read("DRAGA.AUX"), m, n);
    // The sum is written with two significant digits (within 5 % of itself);
    // its terms were read with two as well, which matters where they cancel.
    auto expect_scaled = [](float got, float b, float w, std::size_t k) {
        const double tolerance = 0.05 * std::fabs(got) + 0.01 * (1.5 * std::fabs(b) + std::fabs(w));
        EXPECT_NEAR(got, 1.5 * b + w, tolerance) << "node " << k;
    };
    for (std::size_t k = 0; k < scaled.u.size(); ++k) {
        expect_scaled(scaled.u[k], boundary.u[k], wind.u[k], k);
        expect_scaled(scaled.v[k], boundary.v[k], wind.v[k], k);
    }
}

}  // namespace
