// The arrays of one currentfield run: fixed in size, filled once and alive
// for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/grid.hpp"
#include "mesh/mesh.hpp"

namespace currentfield {

constexpr int32_t current_array_size = 4 * mesh::max_nodes;  // U, V, PSI1, PSI2
constexpr int32_t solution_capacity = 2500;                   // values of one solution
constexpr int32_t progress_width = 34;

// The rotating progress indicator: counter, period (0 blanks the line) and the
// line kept from one call to the next.
struct Progress {
    int32_t counter = 0;
    int32_t period = 6;
    std::string line = std::string(progress_width, ' ');
};

struct CurrentRun {
    mesh::KnotArray knots;  // field 0 the mask digits, field 1 the knot numbers
    // Four fields of M*N values: U, V, PSI1, PSI2 (slot 0 unused).
    std::array<float, current_array_size + 1> current{};
    // Each node's depth relative to the mean depth; with depth_flag 0 only
    // entry 1 is used, and it holds 1.0.
    std::array<float, mesh::max_nodes + 1> depth{0.0f, 1.0f};
    int32_t depth_flag = 0;
    std::array<float, solution_capacity + 1> solution{};  // entry k: knot k
    Progress progress;

    const rec::MeshDims& dims() const { return knots.dims; }
    int32_t& digit(int32_t i, int32_t j) { return knots.a[rec::node_index(knots.dims, i, j)]; }
    int32_t digit(int32_t i, int32_t j) const { return knots.digit(i, j); }
    float& u(int32_t i, int32_t j) { return current[rec::node_index(knots.dims, i, j)]; }
    float& v(int32_t i, int32_t j) { return current[rec::node_index_f2(knots.dims, i, j)]; }
    float& psi1(int32_t i, int32_t j) { return current[rec::node_index_f3(knots.dims, i, j)]; }
    float& psi2(int32_t i, int32_t j) { return current[rec::node_index_f4(knots.dims, i, j)]; }
    float psi(int32_t kf, int32_t i, int32_t j) const {
        return kf == 1 ? current[rec::node_index_f3(knots.dims, i, j)]
                       : current[rec::node_index_f4(knots.dims, i, j)];
    }
    // A node that gets velocities: mask digit above 0 and not 2.
    bool velocity_node(int32_t i, int32_t j) const {
        const int32_t d = knots.digit(i, j);
        return d > 0 && d != 2;
    }
};

}  // namespace currentfield
