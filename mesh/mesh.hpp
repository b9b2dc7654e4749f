// The numerical mesh: mesh mask file ADJUST.AUX, obstacle list OPIER.AUX and
// the knot numbering shared by windprep, bandsolve and currentfield.
//
// A knot is an interior node whose mask digit and the digits of all eight
// neighbours are non-zero; knots are numbered 1, 2, ... row by row. The three
// programs read the mask file's first two lines differently but number the
// knots node for node alike.
#pragma once

#include <array>
#include <cstdint>

#include "common/grid.hpp"

namespace rec { class Runtime; class Console; }

namespace mesh {

constexpr int32_t max_nodes = 5000;        // node arrays hold M*N up to this
constexpr int32_t knot_array_size = 10000; // two fields of max_nodes
constexpr int32_t max_obstacles = 1000;
constexpr int32_t max_setup_knots = 2500;  // windprep's set-up pass
constexpr int32_t band_entries = 300000;   // windprep's band limit is this / knots

// The knot array: field 0 the mask digits, field 1 the knot numbers (0 for a
// non-knot), addressed 1-based by node_index and node_index_f2 (slot 0 unused).
struct KnotArray {
    rec::MeshDims dims;
    std::array<int32_t, knot_array_size + 1> a{};
    int32_t knots = 0;

    int32_t digit(int32_t i, int32_t j) const { return a[rec::node_index(dims, i, j)]; }
    int32_t knot(int32_t i, int32_t j) const { return a[rec::node_index_f2(dims, i, j)]; }
};

// How a program reads the first two lines of ADJUST.AUX.
enum class MaskHeader {
    windprep,      // M, N and two reals, then the integer of line 2
    currentfield,  // M and N (rest of line 1 ignored), then the integer of line 2
    bandsolve,     // M and N (rest of line 1 ignored), line 2 skipped
};

enum class MeshStatus {
    ok,
    no_mask_file,   // windprep only: ADJUST.AUX missing or not openable, nothing shown
                    // (the other two programs stop with a run-time error)
    refused,        // the mesh or an obstacle does not fit the knot array: a message was shown
};

// Reads ADJUST.AUX and OPIER.AUX into ARRAY and numbers the knots. Unreadable
// values stop the program with a run-time error. A mesh of more than
// max_nodes nodes, or with M or N negative, is refused before its rows are
// read; an obstacle whose node index lies outside 1..knot_array_size is
// refused when it is read. Each refusal writes one console record and nothing
// is stored outside the array; the caller ends the run.
MeshStatus read_mesh(rec::Runtime& rt, MaskHeader header, KnotArray& array);

// Clears field 1 and numbers the knots of the mask in field 0.
void number_knots(KnotArray& array);

// The largest (K - R + 1) over all knots R and the knots K >= R of R's 3x3 block; 0 without knots.
int32_t half_bandwidth(const KnotArray& array);

// True when the mesh has a knot; otherwise the refusal record has been written.
bool check_knots(rec::Console& con, const KnotArray& array);

// windprep's set-up pass: true when the mesh fits; otherwise the console
// records of the refusal have been written. A mesh without knots is refused
// as check_knots refuses it.
bool check_band_capacity(rec::Console& con, const KnotArray& array);

}  // namespace mesh
