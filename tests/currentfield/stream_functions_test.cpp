// PSI1 and PSI2 from the base stream function and the solutions, node by node.
#include <gtest/gtest.h>

#include <memory>

#include "common/runtime.hpp"
#include "currentfield/steps.hpp"
#include "tests/currentfield/fixtures.hpp"

namespace {

using namespace currentfield_test;

// A 4 x 5 mesh of water: knots 1..6 at rows 2 and 3, columns 2 to 4.
const Rows all_water = {"11111", "11111", "11111", "11111"};
const std::vector<float> first = {1, 2, 3, 4, 5, 6};
const std::vector<float> second = {-0.5f, -1, -1.5f, -2, -2.5f, -3};

struct StreamCase {
    const char* name;
    bool base;                                // TEMEL2.AUX holds 10*I + J
    std::vector<std::vector<float>> solutions;
    // Expected at knot 1 (2,2), knot 6 (3,4) and the non-knot (1,1).
    float knot1_psi1, knot1_psi2, knot6_psi1, knot6_psi2, border_psi1;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class StreamFunctions : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamFunctions, AddTheFirstSolutionToTheBaseAndTakeTheSecond) {
    const StreamCase& c = GetParam();
    suite_test::TempDir dir;
    dir.write("ADJUST.AUX", mask_file(all_water));
    if (c.base) dir.write("TEMEL2.AUX", suite_test::crlf({"7"}) + grid_rows(4, 5, [](int i, int j) {
                                            return static_cast<float>(10 * i + j);
                                        }));
    dir.write("RJESE.AUX", solution_file(c.solutions));

    suite_test::InProcess platform(dir.path());
    rec::Runtime rt(platform.services);
    auto run = std::make_unique<currentfield::CurrentRun>();
    ASSERT_EQ(mesh::read_mesh(rt, mesh::MaskHeader::currentfield, run->knots), mesh::MeshStatus::ok);
    ASSERT_TRUE(currentfield::build_stream_functions(rt, *run));

    EXPECT_EQ(run->psi1(2, 2), c.knot1_psi1);
    EXPECT_EQ(run->psi2(2, 2), c.knot1_psi2);
    EXPECT_EQ(run->psi1(3, 4), c.knot6_psi1);
    EXPECT_EQ(run->psi2(3, 4), c.knot6_psi2);
    EXPECT_EQ(run->psi1(1, 1), c.border_psi1);
    EXPECT_EQ(run->psi2(1, 1), 0.0f);
    // Rows of the base file (4), after each solution and before the second header.
    EXPECT_EQ(run->progress.counter, (c.base ? 4 : 0) + 1 + (c.solutions.size() == 2 ? 2 : 1));
}

INSTANTIATE_TEST_SUITE_P(
    currentfield, StreamFunctions,
    testing::Values(StreamCase{"base and two solutions", true, {first, second}, 23, -0.5f, 40, -3, 11},
                    StreamCase{"no base file", false, {first, second}, 1, -0.5f, 6, -3, 0},
                    // The file ends at the second header: PSI2 stays 0.0 everywhere.
                    StreamCase{"one solution", true, {first}, 23, 0, 40, 0, 11}));

TEST(currentfieldStreamFunctions, MissingSolutionFileEndsTheWork) {
    suite_test::TempDir dir;
    dir.write("ADJUST.AUX", mask_file(all_water));
    suite_test::InProcess platform(dir.path());
    rec::Runtime rt(platform.services);
    auto run = std::make_unique<currentfield::CurrentRun>();
    ASSERT_EQ(mesh::read_mesh(rt, mesh::MaskHeader::currentfield, run->knots), mesh::MeshStatus::ok);
    EXPECT_FALSE(currentfield::build_stream_functions(rt, *run));
}

}  // namespace
