// node_velocity on hand-set stream functions: each term stored as it is
// added, the reflection at the mesh edge, the choice of stream function and
// the division by the relative depth.
#include <gtest/gtest.h>

#include <memory>

#include "currentfield/steps.hpp"

namespace {

using currentfield::CurrentRun;

constexpr float big = 33554432.0f;  // 2^25: half of it, 2^24, swallows a following 1

struct VelocityCase {
    const char* name;
    int m, n;
    float (*psi)(int i, int j);
    int i, j, kf;
    int depth_flag;
    float node_depth;  // relative depth entry of (I, J)
    float u, v;
};

void PrintTo(const VelocityCase& c, std::ostream* os) { *os << c.name; }

float ten_i_plus_j(int i, int j) { return static_cast<float>(10 * i + j); }

// Around (2, 2): 2^25 at two opposite corners and 1, 2 on the first column.
// Stored after every term, U's 2^24 + 1 rounds back to 2^24 twice and U ends
// at 0; a sum kept in double would give 0.5. V's -2^24 + 1 is exact: 0.25.
float swallowed_terms(int i, int j) {
    if ((i == 1 && j == 1) || (i == 3 && j == 3)) return big;
    if (j == 1) return i == 2 ? 1.0f : (i == 3 ? 2.0f : 0.0f);
    return 0.0f;
}

class NodeVelocity : public testing::TestWithParam<VelocityCase> {};

TEST_P(NodeVelocity, WeighsTheBlockAndDividesByTheDepth) {
    const VelocityCase& c = GetParam();
    auto run = std::make_unique<CurrentRun>();
    run->knots.dims = {c.m, c.n, c.m * c.n};
    for (int i = 1; i <= c.m; ++i)
        for (int j = 1; j <= c.n; ++j) {
            run->psi1(i, j) = c.psi(i, j);
            run->psi2(i, j) = -2.0f * c.psi(i, j);
            run->depth[static_cast<std::size_t>(rec::node_index(run->dims(), i, j))] = 1.0f;
        }
    run->depth_flag = c.depth_flag;
    run->depth[static_cast<std::size_t>(rec::node_index(run->dims(), c.i, c.j))] = c.node_depth;
    if (c.depth_flag == 0) run->depth[1] = 1.0f;

    float u = 99.0f, v = 99.0f;
    currentfield::node_velocity(*run, c.i, c.j, u, v, c.kf);
    EXPECT_EQ(u, c.u);
    EXPECT_EQ(v, c.v);
}

INSTANTIATE_TEST_SUITE_P(
    currentfield, NodeVelocity,
    testing::Values(
        VelocityCase{"each term rounded", 3, 3, swallowed_terms, 2, 2, 1, 0, 1.0f, 0.0f, 0.25f},
        VelocityCase{"interior", 4, 5, ten_i_plus_j, 2, 3, 1, 0, 1.0f, -1.0f, 10.0f},
        // Any KF but 1 takes PSI2, here -2 * PSI1.
        VelocityCase{"second stream function", 4, 5, ten_i_plus_j, 2, 3, 7, 0, 1.0f, 2.0f, -20.0f},
        // The reflection: the first row's block takes row 2 for row 0, so V = 0.
        VelocityCase{"first row", 4, 5, ten_i_plus_j, 1, 3, 1, 0, 1.0f, -1.0f, 0.0f},
        VelocityCase{"last column", 4, 5, ten_i_plus_j, 3, 5, 1, 0, 1.0f, 0.0f, 10.0f},
        VelocityCase{"corner", 4, 5, ten_i_plus_j, 4, 5, 1, 0, 1.0f, 0.0f, 0.0f},
        VelocityCase{"relative depth 4", 4, 5, ten_i_plus_j, 2, 3, 1, 1, 4.0f, -0.25f, 2.5f},
        // Without a depth grid the node's entry is not looked at: the first one (1.0) is.
        VelocityCase{"no depth grid", 4, 5, ten_i_plus_j, 2, 3, 1, 0, 4.0f, -1.0f, 10.0f}));

TEST(currentfieldHalfSign, FollowsTheSignOfK) {
    const std::pair<int, float> cases[] = {{-7, -0.5f}, {-1, -0.5f}, {0, 0.0f}, {1, 0.5f}, {12, 0.5f}};
    for (const auto& [k, s] : cases) EXPECT_EQ(currentfield::half_sign(k), s) << k;
}

}  // namespace
