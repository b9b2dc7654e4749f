// Steps of read_mesh kept in files of their own.
#pragma once

#include "mesh/mesh.hpp"

namespace mesh {

// Reads OPIER.AUX, when it can be opened, and clears the mask digit of each
// named node at once, in file order.
MeshStatus apply_obstacles(rec::Runtime& rt, KnotArray& array);

}  // namespace mesh
