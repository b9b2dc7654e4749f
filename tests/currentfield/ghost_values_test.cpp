// The five ghost passes on small masks: PSI1 starts as 10*I + J and PSI2 as
// its negative at every node, so each expected value shows where it came from.
#include <gtest/gtest.h>

#include <memory>

#include "common/console.hpp"
#include "currentfield/steps.hpp"
#include "host/console_io.hpp"
#include "tests/currentfield/fixtures.hpp"

namespace {

using currentfield::CurrentRun;
using currentfield_test::Rows;

struct NodeCheck {
    int i, j;
    int digit;
    float psi1, psi2;
};

struct GhostCase {
    const char* name;
    Rows mask;
    std::vector<NodeCheck> checks;
};

void PrintTo(const GhostCase& c, std::ostream* os) { *os << c.name; }

std::unique_ptr<CurrentRun> run_on(const Rows& mask) {
    auto run = std::make_unique<CurrentRun>();
    const int m = static_cast<int>(mask.size()), n = static_cast<int>(mask[0].size());
    run->knots.dims = {m, n, m * n};
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            run->digit(i, j) = mask[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] - '0';
            run->psi1(i, j) = static_cast<float>(10 * i + j);
            run->psi2(i, j) = static_cast<float>(-(10 * i + j));
        }
    return run;
}

class GhostPasses : public testing::TestWithParam<GhostCase> {};

TEST_P(GhostPasses, LeaveDigitsAndGhostValues) {
    const GhostCase& c = GetParam();
    auto run = run_on(c.mask);
    host::ScriptedConsole io;
    rec::Console con(io);
    currentfield::fill_ghost_values(con, *run);
    for (const NodeCheck& n : c.checks) {
        SCOPED_TRACE(testing::Message() << "node (" << n.i << ", " << n.j << ")");
        EXPECT_EQ(run->digit(n.i, n.j), n.digit);
        EXPECT_EQ(run->psi1(n.i, n.j), n.psi1);
        EXPECT_EQ(run->psi2(n.i, n.j), n.psi2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    currentfield, GhostPasses,
    testing::Values(
        // A: a digit 3 mirrors its water neighbour (3,4) into the dry (3,2) and marks it;
        // with no digit-2 neighbour it ends as 1 (pass D).
        GhostCase{"mirror", {"11111", "11111", "10311", "11111", "11111"},
                  {{3, 2, -1, 34, -34}, {3, 3, 1, 33, -33}, {3, 4, 1, 34, -34}}},
        // A: a digit 2 extrapolates 2*psi(3,3) - psi(3,4) instead, and stays 2.
        GhostCase{"extrapolate", {"11111", "11111", "10211", "11111", "11111"},
                  {{3, 2, -1, 32, -32}, {3, 3, 2, 33, -33}}},
        // A writes a ghost again: (2,3) mirrors (2,1) for the digit 3 at (2,2), then
        // the digit 2 at (2,4) extrapolates over it.
        GhostCase{"ghost written twice", {"11111", "13021", "11111", "11111", "11111"},
                  {{2, 3, -1, 23, -23}, {2, 2, 1, 22, -22}, {2, 4, 2, 24, -24}}},
        // A leaves a dry neighbour whose opposite is dry; B then copies the opposite in
        // place: (3,2) takes (3,4)'s 34, and (3,4) takes (3,2)'s new 34. Digits stay 0.
        GhostCase{"dry opposite", {"11111", "11111", "10301", "11111", "11111"},
                  {{3, 2, 0, 34, -34}, {3, 4, 0, 34, -34}, {3, 3, 1, 33, -33}}},
        // B: around digits 4 to 9 every dry neighbour, direct or diagonal, mirrors.
        GhostCase{"digit 7 mirrors", {"11111", "10111", "10711", "11111", "11111"},
                  {{2, 2, 0, 44, -44}, {3, 2, 0, 34, -34}, {3, 3, 7, 33, -33}}},
        // C: digit-3 neighbours at (-1,0) and (0,-1) make (3,3) a corner, 2. (3,4)
        // then meets that 2 first and is left alone, though (3,3) and (4,4) stand at a
        // right angle to it; D keeps every 3 beside the new 2 and turns (4,4) into 1.
        GhostCase{"corner", {"11111", "11311", "13331", "11131", "11111"},
                  {{2, 3, 3, 23, -23}, {3, 2, 3, 32, -32}, {3, 3, 2, 33, -33},
                   {3, 4, 3, 34, -34}, {4, 4, 1, 44, -44}}},
        // C: digit-3 neighbours only at (0,-1) and (0,+1) are opposite: all end as 1.
        GhostCase{"straight line", {"11111", "11111", "13331", "11111", "11111"},
                  {{3, 2, 1, 32, -32}, {3, 3, 1, 33, -33}, {3, 4, 1, 34, -34}}},
        // C: (0,-1), (0,+1) and (+1,0): the first two found are opposite, so 1 as well.
        GhostCase{"tee", {"11111", "11111", "13331", "11311", "11111"},
                  {{3, 3, 1, 33, -33}, {4, 3, 1, 43, -43}}},
        // E: (2,3) keeps its 3 beside the corner 2 at (3,3); its dry diagonal (1,4)
        // got the mirror of (3,2) in B and now PSI1 = 2*23 - 32, PSI2 still mirrored.
        GhostCase{"diagonal extrapolation", {"11101", "11311", "13311", "11111", "11111"},
                  {{1, 4, 0, 14, -32}, {2, 3, 3, 23, -23}, {3, 3, 2, 33, -33}}}));

TEST(currentfieldGhostPasses, AdvanceProgressPerRowOfPassAThenOncePerPass) {
    auto run = run_on({"11111", "11111", "11111", "11111", "11111", "11111"});
    host::ScriptedConsole io;
    rec::Console con(io);
    currentfield::fill_ghost_values(con, *run);
    EXPECT_EQ(run->progress.counter, 4 + 3);  // rows 2..5, then passes B, C and D
}

}  // namespace
