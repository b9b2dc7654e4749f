// The index routines of the current array's third and fourth fields and the
// index with an explicit row length.
#include <gtest/gtest.h>

#include "common/grid.hpp"

namespace {

TEST(currentfieldIndex, FieldsThreeAndFourFollowTheFirstTwo) {
    const rec::MeshDims d{4, 7, 28};
    EXPECT_EQ(rec::node_index_f3(d, 1, 1), 57);
    EXPECT_EQ(rec::node_index_f3(d, 4, 7), 84);
    EXPECT_EQ(rec::node_index_f4(d, 1, 1), 85);
    EXPECT_EQ(rec::node_index_f4(d, 4, 7), 112);
    EXPECT_EQ(rec::node_index_f4(d, 2, 3), rec::node_index(d, 2, 3) + 3 * 28);
}

TEST(currentfieldIndex, RowLengthIsAnArgument) {
    EXPECT_EQ(rec::row_length_index(12, 5, 1), 5);
    EXPECT_EQ(rec::row_length_index(12, 5, 3), 29);
}

}  // namespace
