// The knot rule, the knot numbers and the half bandwidth.
#include <algorithm>

#include "mesh/mesh.hpp"

namespace mesh {

namespace {

// An interior node is a knot when it and its eight neighbours are all water.
bool is_knot(const KnotArray& array, int32_t i, int32_t j) {
    for (int32_t ii = -1; ii <= 1; ++ii)
        for (int32_t jj = -1; jj <= 1; ++jj)
            if (array.digit(i + ii, j + jj) == 0) return false;
    return true;
}

}  // namespace

void number_knots(KnotArray& array) {
    const rec::MeshDims& d = array.dims;
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j) array.a[rec::node_index_f2(d, i, j)] = 0;

    array.knots = 0;
    for (int32_t i = 2; i <= d.m - 1; ++i)
        for (int32_t j = 2; j <= d.n - 1; ++j)
            if (is_knot(array, i, j)) array.a[rec::node_index_f2(d, i, j)] = ++array.knots;
}

int32_t half_bandwidth(const KnotArray& array) {
    const rec::MeshDims& d = array.dims;
    int32_t width = 0;
    for (int32_t i = 2; i <= d.m - 1; ++i) {
        for (int32_t j = 2; j <= d.n - 1; ++j) {
            const int32_t own = array.knot(i, j);
            if (own == 0) continue;
            for (int32_t ii = -1; ii <= 1; ++ii)
                for (int32_t jj = -1; jj <= 1; ++jj) {
                    const int32_t nb = array.knot(i + ii, j + jj);
                    if (nb >= own) width = std::max(width, nb - own + 1);
                }
        }
    }
    return width;
}

}  // namespace mesh
