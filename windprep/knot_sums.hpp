// Running sums over the 3x3 block of every knot, shared by both right-hand sides.
#pragma once

#include <cstdint>

#include "mesh/mesh.hpp"

namespace windprep {

// VISIT(I, J, K) for every knot (I, J) with knot number K, in knot order.
template <class Visit>
void for_each_knot(const mesh::KnotArray& mesh, Visit visit)
{
    for (int32_t i = 2; i <= mesh.dims.m - 1; ++i)
        for (int32_t j = 2; j <= mesh.dims.n - 1; ++j)
            if (const int32_t k = mesh.knot(i, j); k != 0)
                visit(i, j, k);
}

// The sum of FIELD (a 1-based node array) times WEIGHT(II, JJ) over the block
// of (I, J), row offset outer, column offset inner, stored after every term.
template <class Weight>
float block_sum(const rec::MeshDims& dims, const float* field, int32_t i, int32_t j, Weight weight)
{
    float sum = 0.0f;
    for (int32_t ii = -1; ii <= 1; ++ii)
        for (int32_t jj = -1; jj <= 1; ++jj)
            sum = static_cast<float>(sum + double(field[rec::node_index(dims, i + ii, j + jj)]) * weight(ii, jj));
    return sum;
}

}  // namespace windprep
