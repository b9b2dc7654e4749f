// The arithmetic of the zoom: the land fill of the old grid, the copy of the
// old depths onto the new grid, the bilinear interpolation between them and
// the depth bounds of the new grid.
#pragma once

#include "common/grid.hpp"
#include "topoprep/topo.hpp"

namespace topo {

// Gives each dry old node from (I0, J0) on the mean depth of its wet
// neighbours towards higher rows and columns.
void land_fill(ZoomGrids& z);
// Puts old node (I, J) at new node ((I - I0) KZ + 1, (J - J0) KZ + 1).
void copy_old_depths(ZoomGrids& z, const rec::MeshDims& dims);
// Fills the nodes between the copied ones from the corners of their block.
void interpolate_blocks(ZoomGrids& z, const rec::MeshDims& dims);

struct DepthBounds {
    float zmin = 1.0e20f;
    float zmax = -1.0e20f;
};
DepthBounds depth_bounds(const ZoomGrids& z, const rec::MeshDims& dims);

}  // namespace topo
