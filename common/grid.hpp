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

// The slot of node (I, J) in field 2 of a node array: node_index + 2*M*N.
int32_t node_index_f3(const MeshDims& dims, int32_t i, int32_t j);
// The slot of node (I, J) in field 3 of a node array: node_index + 3*M*N.
int32_t node_index_f4(const MeshDims& dims, int32_t i, int32_t j);
// (K-1)*NC + J: a node index with the row length NC given instead of N; unchecked.
int32_t row_length_index(int32_t nc, int32_t j, int32_t k);

}  // namespace rec
