// The knot rule, numbering and half bandwidth, read through the mask file and obstacle list.
#include <gtest/gtest.h>

#include <optional>

#include "tests/mesh/mesh_fixtures.hpp"

namespace {

using namespace mesh_test;

struct NumberingCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> mask;
    // std::nullopt leaves the file out, while "" writes an empty one; both have to give the plain
    // mesh.
    std::optional<std::string> obstacles;  // OPIER.AUX
    std::vector<std::string> knots;        // expected knot_grid
    // The largest difference between the numbers of two neighbouring knots, diagonals included,
    // plus one; 0 without knots. In the 5x5 mesh knots 1 and 5 touch diagonally, which gives 5.
    int32_t width;
};

// googletest prints a parameter through this function when a test fails; without it the struct
// would appear as raw bytes.
void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

// Has to stand above numbering_cases, which copies it: globals of one source file are initialised
// from top to bottom.
const std::vector<std::string> water5(5, "11111");
const std::vector<std::string> water6(6, "111111");

// A knot is a water node off the border whose eight neighbours are water too; knots are numbered
// row by row from 1. The obstacle at (3, 3) of the 6x6 mesh therefore takes out rows 2-4 of
// columns 2-4 and leaves 7 of the 16 inner nodes.
const NumberingCase numbering_cases[] = {
    {"all_water_5x5", water5, std::nullopt,
     {".....", ".123.", ".456.", ".789.", "....."}, 5},
    {"obstacle_3_3_in_6x6", water6, "3 3\r\n",
     {"......", "....1.", "....2.", "....3.", ".4567.", "......"}, 5},
    // Column N+1 of row 2 is node (3, 1), a border node next to the knots of column 2.
    {"column_n_plus_1_names_next_row", water5, "2 6\r\n",
     {".....", "..12.", "..34.", "..56.", "....."}, 4},
    // An index beyond M*N lands in field 1, which the numbering clears.
    {"index_beyond_mask_changes_nothing", water5, "6 1\r\n10 5\r\n",
     {".....", ".123.", ".456.", ".789.", "....."}, 5},
    {"pairs_on_a_dry_node_change_nothing", {"01111", "11111", "11111", "11111", "11111"},
     "1 1\r\n1 1\r\n", {".....", "..12.", ".345.", ".678.", "....."}, 5},
    {"empty_obstacle_list", water5, "",
     {".....", ".123.", ".456.", ".789.", "....."}, 5},
    {"digits_1_to_9_are_water_blank_is_dry", {"12345", "67891", "23456", "78912", "34 67"}, std::nullopt,
     {".....", ".123.", ".456.", ".....", "....."}, 5},
    {"three_rows", {"11111", "11111", "11111"}, std::nullopt, {".....", ".123.", "....."}, 2},
    {"three_rows_apart", {"1111111", "1110111", "1111111"}, std::nullopt, {".......", ".1...2.", "......."}, 1},
    {"two_rows", {"11111", "11111"}, std::nullopt, {".....", "....."}, 0},
    {"two_columns", {"11", "11", "11", "11"}, std::nullopt, {"..", "..", "..", ".."}, 0},
    {"short_lines_are_dry_at_their_end", {"11111", "1111", "11111", "11111", "11111"}, std::nullopt,
     {".....", ".12..", ".34..", ".567.", "....."}, 4},
};

class Numbering : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(Numbering, KnotsAndHalfBandwidth) {
    const NumberingCase& c = GetParam();
    suite_test::TempDir dir;
    // N comes from the first row, so that row must have full width; a later row may be shorter, as
    // one case needs.
    dir.write("ADJUST.AUX", mask_file(c.mask, static_cast<int32_t>(c.mask[0].size())));
    if (c.obstacles) dir.write("OPIER.AUX", *c.obstacles);

    const MeshRead r = read_in(dir, mesh::MaskHeader::bandsolve);
    ASSERT_EQ(r.status, mesh::MeshStatus::ok) << r.run.out << r.run.err;
    EXPECT_EQ(r.run.out, "");
    EXPECT_EQ(knot_grid(r.array), c.knots);
    EXPECT_EQ(mesh::half_bandwidth(r.array), c.width);
    // Numbers run without gaps, so the highest digit in the expected grid is also the knot count.
    // This holds up to nine knots, the most that knot_grid shows as digits.
    int32_t highest = 0;
    for (const std::string& row : c.knots)
        for (char ch : row)
            if (ch != '.') highest = std::max(highest, ch - '0');
    EXPECT_EQ(r.array.knots, highest);
}

INSTANTIATE_TEST_SUITE_P(Meshes, Numbering, ::testing::ValuesIn(numbering_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Large all-water meshes: the knot count and the half bandwidth N.
TEST(NumberingLarge, AllWaterCountsAndWidth) {
    // An all-water mesh has (M-2)*(N-2) knots, 51*50 = 2550 for 53x52. Diagonal neighbours in
    // adjoining rows differ by at most (N-2)+1, hence the width N. A single column is all border
    // and has no knots.
    struct Case { int32_t m, n, knots, width; } cases[] = {
        {52, 52, 2500, 52}, {53, 52, 2550, 52}, {4, 1000, 1996, 1000}, {4, 4, 4, 4}, {5000, 1, 0, 0},
    };
    for (const Case& c : cases) {
        suite_test::TempDir dir;
        dir.write("ADJUST.AUX", all_water(c.m, c.n));
        const MeshRead r = read_in(dir, mesh::MaskHeader::currentfield);
        ASSERT_EQ(r.status, mesh::MeshStatus::ok) << c.m << "x" << c.n;
        EXPECT_EQ(r.array.knots, c.knots) << c.m << "x" << c.n;
        EXPECT_EQ(mesh::half_bandwidth(r.array), c.width) << c.m << "x" << c.n;
        // The last inner node carries the highest number. The 5000x1 mesh has no such node, as its
        // column N-1 would be 0.
        if (c.knots > 0) {
            EXPECT_EQ(r.array.knot(c.m - 1, c.n - 1), c.knots);
        }
    }
}

}  // namespace
