// Grid indexing, bounds tests, parse_values and read_digit.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/grid.hpp"
#include "common/shared_routines.hpp"

namespace {

TEST(CommonGrid, IndexAndBounds) {
    rec::MeshDims dims{4, 6, 24};
    EXPECT_EQ(rec::node_index(dims, 1, 1), 1);
    EXPECT_EQ(rec::node_index(dims, 4, 6), 24);
    EXPECT_EQ(rec::node_index(dims, 2, 3), 9);
    EXPECT_EQ(rec::node_index_f2(dims, 1, 1), 25);
    EXPECT_EQ(rec::node_index_f2(dims, 4, 6), 48);
    dims.mn = 100;  // the stored product is used as it stands
    EXPECT_EQ(rec::node_index_f2(dims, 1, 1), 101);

    EXPECT_EQ(rec::node_outside(5, 7, 0, 3), 1);
    EXPECT_EQ(rec::node_outside(5, 7, 6, 3), 1);
    EXPECT_EQ(rec::node_outside(5, 7, 3, 0), 1);
    EXPECT_EQ(rec::node_outside(5, 7, 3, 8), 1);
    EXPECT_EQ(rec::node_outside(5, 7, 5, 7), 0);
    EXPECT_EQ(rec::node_outside(5, 7, 1, 1), 0);

    struct { int32_t i1, i2, j1, j2, outside; } segments[] = {
        {0, -2, 3, 3, 1}, {0, -2, -5, 9, 1}, {6, 7, 2, 2, 1}, {2, 3, 0, -1, 1}, {2, 3, 6, 8, 1},
        {0, 3, 2, 4, 0},  // crosses into the grid
        {0, 6, 0, 6, 0},  // passes over a corner
        {0, 1, 6, 5, 0},  // beside a corner, beyond two edges but not wholly beyond one
    };
    for (const auto& s : segments)
        EXPECT_EQ(rec::segment_outside(5, 5, s.i1, s.i2, s.j1, s.j2), s.outside)
            << s.i1 << "," << s.i2 << " " << s.j1 << "," << s.j2;
}

struct ParseCase {
    std::string line;
    int32_t count;
    int32_t error;
    std::array<float, 3> values;  // VALUES after the call, each starting at -9
};

TEST(CommonParseValues, RunsOfBlanksAndCommas) {
    const ParseCase cases[] = {
        {"100.0 200.0 5.0", 3, 0, {100, 200, 5}},
        {"100.0,200.0", 3, 1, {100, 200, -9}},
        {"1 2 3 4", 3, 0, {1, 2, 3}},
        {"1" + std::string(20, ' ') + "2.5 3", 3, 0, {1, 2.5f, 3}},
        {"1.5,,2.0", 2, 0, {1.5f, 2, -9}},
        {"  ,1.5 , 2.0", 2, 0, {1.5f, 2, -9}},
        {"12 -.5 1.5E3", 3, 0, {12, -0.5f, 1500}},
        {"1.5D3\t 1\t2", 2, 0, {1500, 12, -9}},  // a tab is part of the run and ignored in it
        {"7 north 8", 3, 1, {7, -9, -9}},
        {std::string(80, ' '), 1, 1, {-9, -9, -9}},
        {std::string(80, ' '), 0, 0, {-9, -9, -9}},
        {"1 - 2", 3, 1, {1, -9, -9}},        // a lone sign is unreadable
        {"1 2E 3", 3, 1, {1, -9, -9}},       // so is an exponent letter without digits
        {"1 1.2.3", 2, 1, {1, -9, -9}},
        {"1 1E39", 2, 1, {1, -9, -9}},       // beyond the range of a real
        {"1.5 2.5 7\r", 3, 0, {1.5f, 2.5f, 7}},  // a CR ends the value's field
        {"1.5\r9 2.5 7", 3, 0, {1.5f, 2.5f, 7}},  // and the rest of its run
    };
    for (const ParseCase& c : cases) {
        std::array<float, 3> v{-9, -9, -9};
        std::string line = c.line;
        line.resize(80, ' ');
        int32_t error = rec::parse_values(line, 80, c.count, v);
        EXPECT_EQ(error, c.error) << "'" << c.line << "'";
        if (error == 0) {
            EXPECT_EQ(v, c.values) << "'" << c.line << "'";
        } else {
            for (int k = 0; k < 3 && c.values[k] != -9; ++k) EXPECT_EQ(v[k], c.values[k]) << "'" << c.line << "'";
        }
    }
}

TEST(CommonParseValues, StopsAtLengthAndAtTheArray) {
    std::array<float, 2> v{};
    EXPECT_EQ(rec::parse_values("1 2 3", 3, 2, v), 0);  // "1 2" only
    EXPECT_EQ(rec::parse_values("1 23", 3, 2, v), 0);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(rec::parse_values("1 2 3", 5, 3, v), 1);  // a third value does not fit
    EXPECT_EQ(v, (std::array<float, 2>{1, 2}));
}

TEST(CommonReadDigit, FirstColumnAsI1) {
    const struct { const char* line; int32_t error; int32_t value; } cases[] = {
        {"7123", 0, 7}, {" 123", 0, 0}, {"", 0, 0}, {"0", 0, 0}, {"a1", 1, -1}, {"-", 1, -1}, {".", 1, -1},
    };
    for (const auto& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(rec::read_digit(c.line, value), c.error) << "'" << c.line << "'";
        if (c.error == 0) {
            EXPECT_EQ(value, c.value) << "'" << c.line << "'";
        }
    }
}

}  // namespace
