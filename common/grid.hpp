// Grid indexing over the mesh dimensions, and bounds tests for nodes and segments.
#pragma once

#include <cstdint>

namespace rec {

// Rows M, columns N and their stored product; a program that changes M and N
// stores the new product too.
struct MeshDims {
    int32_t m = 0;
    int32_t n = 0;
    int32_t mn = 0;
};

// (I-1)*N + J, the node index of row I, column J; unchecked.
int32_t node_index(const MeshDims& dims, int32_t i, int32_t j);
// The slot of node (I, J) in field 1 of a node array: node_index + M*N.
int32_t node_index_f2(const MeshDims& dims, int32_t i, int32_t j);
// 1 when (I, J) lies outside rows 1..M, columns 1..N.
int32_t node_outside(int32_t m, int32_t n, int32_t i, int32_t j);
// 1 when the segment (I1,J1)-(I2,J2) lies wholly beyond one edge of the grid.
int32_t segment_outside(int32_t m, int32_t n, int32_t i1, int32_t i2, int32_t j1, int32_t j2);

}  // namespace rec
