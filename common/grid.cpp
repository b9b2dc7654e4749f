#include "common/grid.hpp"

namespace rec {

// Products are formed in 64 bits and wrapped to 32, so a caller's
// out-of-range node gives a wrong index, never undefined behaviour.
int32_t node_index(const MeshDims& dims, int32_t i, int32_t j) {
    return static_cast<int32_t>((int64_t{i} - 1) * dims.n + j);
}

int32_t node_index_f2(const MeshDims& dims, int32_t i, int32_t j) {
    return static_cast<int32_t>((int64_t{i} - 1) * dims.n + j + dims.mn);
}

int32_t node_outside(int32_t m, int32_t n, int32_t i, int32_t j) {
    return i < 1 || i > m || j < 1 || j > n ? 1 : 0;
}

int32_t segment_outside(int32_t m, int32_t n, int32_t i1, int32_t i2, int32_t j1, int32_t j2) {
    bool beyond = (i1 < 1 && i2 < 1) || (i1 > m && i2 > m) || (j1 < 1 && j2 < 1) || (j1 > n && j2 > n);
    return beyond ? 1 : 0;
}

int32_t node_index_f3(const MeshDims& dims, int32_t i, int32_t j) {
    return static_cast<int32_t>((int64_t{i} - 1) * dims.n + j + 2 * int64_t{dims.mn});
}

int32_t node_index_f4(const MeshDims& dims, int32_t i, int32_t j) {
    return static_cast<int32_t>((int64_t{i} - 1) * dims.n + j + 3 * int64_t{dims.mn});
}

int32_t row_length_index(int32_t nc, int32_t j, int32_t k) {
    return static_cast<int32_t>((int64_t{k} - 1) * nc + j);
}

}  // namespace rec
