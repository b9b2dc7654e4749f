#include "topoprep/zoom_grid.hpp"

#include <algorithm>

namespace topo {
namespace {

// Slot of old node (I, J): the old grid is laid out by its own column count.
int32_t old_slot(const ZoomGrids& z, int32_t i, int32_t j) { return (i - 1) * z.nold + j - 1; }

float& new_depth(ZoomGrids& z, const rec::MeshDims& dims, int64_t i, int64_t j) {
    return z.depth[rec::node_index(dims, static_cast<int32_t>(i), static_cast<int32_t>(j)) - 1];
}

// One block of KZ x KZ intervals with the corners (I, J), (I, J2), (I2, J), (I2, J2).
struct Block {
    int64_t i, j, i2, j2;
    float h11, h12, h21, h22;  // H(I, J), H(I, J2), H(I2, J), H(I2, J2)
};

// The corner depths of the block at (I, J). A far corner beyond the new grid
// holds the last copied row or column, so a grid that is not made of whole
// blocks keeps its edge depths instead of sloping to 0 at the edge.
Block block_at(ZoomGrids& z, const rec::MeshDims& dims, int64_t i, int64_t j) {
    Block b{i, j, i + z.kz, j + z.kz, 0, 0, 0, 0};
    const int64_t ri = b.i2 <= dims.m ? b.i2 : i;
    const int64_t cj = b.j2 <= dims.n ? b.j2 : j;
    b.h11 = new_depth(z, dims, i, j);
    b.h12 = new_depth(z, dims, i, cj);
    b.h21 = new_depth(z, dims, ri, j);
    b.h22 = new_depth(z, dims, ri, cj);
    return b;
}

// The depth at (II, JJ) inside block B, each step rounded and stored.
float bilinear(const Block& b, int32_t kz, int64_t ii, int64_t jj) {
    const float p = static_cast<float>(static_cast<double>(ii - b.i) / kz);
    const float q = static_cast<float>(static_cast<double>(jj - b.j) / kz);
    float d = static_cast<float>((static_cast<double>(b.h21) - b.h11) * p + b.h11);
    d = static_cast<float>((static_cast<double>(b.h12) - b.h11) * q + d);
    const float t = static_cast<float>(static_cast<double>(b.h11) + b.h22 - b.h12 - b.h21);
    return static_cast<float>(d + static_cast<double>(t) * p * q);
}

void fill_block(ZoomGrids& z, const rec::MeshDims& dims, const Block& b) {
    const int64_t last_row = std::min<int64_t>(b.i2, dims.m);
    const int64_t last_col = std::min<int64_t>(b.j2, dims.n);
    for (int64_t ii = b.i; ii <= last_row; ++ii) {
        for (int64_t jj = b.j; jj <= last_col; ++jj) {
            const bool corner = (ii == b.i || ii == b.i2) && (jj == b.j || jj == b.j2);
            if (!corner) new_depth(z, dims, ii, jj) = bilinear(b, z.kz, ii, jj);
        }
    }
}

}  // namespace

void land_fill(ZoomGrids& z) {
    for (int32_t i = z.i0; i <= z.mold; ++i) {
        for (int32_t j = z.j0; j <= z.nold; ++j) {
            if (z.old_flags[old_slot(z, i, j)] > 0) continue;
            float sum = 0.0f;
            int32_t count = 0;
            const int32_t neighbours[3][2] = {{i, j + 1}, {i + 1, j}, {i + 1, j + 1}};
            for (const auto& nb : neighbours) {
                if (nb[0] > z.mold || nb[1] > z.nold) continue;
                if (z.old_flags[old_slot(z, nb[0], nb[1])] == 0) continue;
                ++count;
                sum = static_cast<float>(static_cast<double>(sum) + z.old_depth[old_slot(z, nb[0], nb[1])]);
            }
            if (count > 0) z.old_depth[old_slot(z, i, j)] = static_cast<float>(static_cast<double>(sum) / count);
        }
    }
}

void copy_old_depths(ZoomGrids& z, const rec::MeshDims& dims) {
    for (int32_t i = z.i0; i <= z.mold; ++i) {
        for (int32_t j = z.j0; j <= z.nold; ++j) {
            const int64_t ii = static_cast<int64_t>(i - z.i0) * z.kz + 1;
            const int64_t jj = static_cast<int64_t>(j - z.j0) * z.kz + 1;
            if (ii <= dims.m && jj <= dims.n) new_depth(z, dims, ii, jj) = z.old_depth[old_slot(z, i, j)];
        }
    }
}

void interpolate_blocks(ZoomGrids& z, const rec::MeshDims& dims) {
    for (int64_t i = 1; i <= dims.m; i += z.kz)
        for (int64_t j = 1; j <= dims.n; j += z.kz) fill_block(z, dims, block_at(z, dims, i, j));
}

DepthBounds depth_bounds(const ZoomGrids& z, const rec::MeshDims& dims) {
    DepthBounds b;
    for (int32_t i = 1; i <= dims.m; ++i) {
        for (int32_t j = 1; j <= dims.n; ++j) {
            const float d = z.depth[rec::node_index(dims, i, j) - 1];
            if (d > b.zmax) b.zmax = d;
            if (d < b.zmin) b.zmin = d;
        }
    }
    return b;
}

}  // namespace topo
