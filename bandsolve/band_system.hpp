// The band store of bandsolve and the steps that fill, solve and write it.
//
// Knot row i (1..K) holds NC = W + NR consecutive entries: A(i, 1..W) the
// upper half band of the symmetric matrix (A(i, k) couples knot i with knot
// i + k - 1, k = 1 the diagonal), then A(i, W + r) the value of right-hand
// side r, which the solution replaces.
#pragma once

#include <array>
#include <cstdint>

#include "mesh/mesh.hpp"

namespace rec { class Runtime; class Console; class TextFile; }

namespace bandsolve {

constexpr int32_t band_store_size = 115000;
constexpr int32_t row_buffer_size = 200;  // the widest half band a knot row is assembled in

struct BandSystem {
    int32_t knots = 0;       // K
    int32_t width = 0;       // W, the half bandwidth
    int32_t rhs = 0;         // NR
    int32_t row_length = 0;  // NC = W + NR
    int32_t size = 0;        // NS = NC * K, the entries in use
    std::array<float, band_store_size> a;

    // A(i, 1) of knot row i; A(i, k) is row(i)[k - 1].
    float* row(int32_t i) { return a.data() + static_cast<std::ptrdiff_t>(i - 1) * row_length; }
    const float* row(int32_t i) const { return a.data() + static_cast<std::ptrdiff_t>(i - 1) * row_length; }
    float& at(int32_t i, int32_t k) { return row(i)[k - 1]; }
    float at(int32_t i, int32_t k) const { return row(i)[k - 1]; }
};

// Sets the sizes of BAND for the knots of MESH and NR >= 0 right-hand sides;
// false, with BAND unchanged, when NC or NS would not fit 32 bits.
bool size_band(const mesh::KnotArray& mesh, int32_t nr, BandSystem& band);

// The four 70-character records of the capacity report and two empty records.
void write_capacity_report(rec::Console& con, const BandSystem& band);

// Clears the store and fills A(i, 1..W) of every knot row: CC on the
// diagonal, -CN towards every higher-numbered knot of the 3x3 block.
// Needs band.width <= row_buffer_size.
void assemble_band(const mesh::KnotArray& mesh, float cc, float cn, BandSystem& band);

// Reads up to NR right-hand sides of FILE into the columns W + r and closes
// it. False, after " Inconsistences have been reached", when fewer were found.
bool read_right_hand_sides(rec::Console& con, rec::TextFile& file, BandSystem& band);

// Gauss reduction without pivoting, carrying the right-hand-side columns,
// with its console records. False, after a refusal record, when a pivot is
// zero or not finite.
bool reduce_band(rec::Console& con, BandSystem& band);

// Leaves solution r in A(i, W + r), with its console records.
void back_substitute(rec::Console& con, BandSystem& band);

// Creates RJESE.AUX (a run-time error when it exists) and writes the solutions.
void write_solutions(rec::Runtime& rt, const BandSystem& band);

}  // namespace bandsolve
