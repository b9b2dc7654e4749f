// The band matrix of the 9-point operator and the right-hand-side columns.
#include <algorithm>
#include <cstdint>

#include "bandsolve/band_system.hpp"
#include "common/console.hpp"
#include "common/text_file.hpp"

namespace bandsolve {

bool size_band(const mesh::KnotArray& mesh, int32_t nr, BandSystem& band) {
    const int32_t width = mesh::half_bandwidth(mesh);
    // Taken in 64 bits so the limits are tested before narrowing: W = 45, NR = 1 and 2500 knots
    // give 46 * 2500 = 115000.
    const int64_t row_length = int64_t{width} + nr, size = row_length * mesh.knots;
    if (row_length > INT32_MAX || size > INT32_MAX) return false;
    band.knots = mesh.knots;
    band.width = width;
    band.rhs = nr;
    band.row_length = static_cast<int32_t>(row_length);
    band.size = static_cast<int32_t>(size);
    return true;
}

namespace {

// Row buffer entries 1..W of the knot OWN at (I, J); entry 0 unused.
void assemble_row(const mesh::KnotArray& mesh, int32_t i, int32_t j, int32_t own, float cc, float cn,
                  std::array<float, row_buffer_size + 1>& buffer, int32_t width) {
    // The caller reuses one uninitialised buffer for its rows, so the W entries it copies are
    // cleared first.
    std::fill(buffer.begin() + 1, buffer.begin() + 1 + width, 0.0f);
    for (int32_t ii = -1; ii <= 1; ++ii)
        for (int32_t jj = -1; jj <= 1; ++jj) {
            const int32_t nb = mesh.knot(i + ii, j + jj);
            // Drops nodes without a knot, numbered 0, and lower-numbered neighbours, whose own
            // rows hold the coupling by symmetry.
            if (nb < own) continue;
            // Own 7 gives l = 1 for itself and l = 6 for neighbour 12.
            const int32_t l = nb - own + 1;
            buffer[static_cast<std::size_t>(l)] = l == 1 ? cc : -cn;
        }
}

}  // namespace

void assemble_band(const mesh::KnotArray& mesh, float cc, float cn, BandSystem& band) {
    // This zeroes the right-hand-side columns too, so read_right_hand_sides must run afterwards.
    band.a.fill(0.0f);
    std::array<float, row_buffer_size + 1> buffer;
    const rec::MeshDims& d = mesh.dims;
    // Leaving out the border keeps each 3x3 block inside the mesh.
    for (int32_t i = 2; i <= d.m - 1; ++i)
        for (int32_t j = 2; j <= d.n - 1; ++j) {
            const int32_t own = mesh.knot(i, j);
            if (own == 0) continue;
            assemble_row(mesh, i, j, own, cc, cn, buffer, band.width);
            std::copy(buffer.begin() + 1, buffer.begin() + 1 + band.width, band.row(own));
        }
}

bool read_right_hand_sides(rec::Console& con, rec::TextFile& file, BandSystem& band) {
    static const rec::Layout values_form("(10E10.4)");
    int32_t found = 0;
    for (int32_t r = 1; r <= band.rhs; ++r) {
        int32_t id = 0;
        // The id only shows that another column follows; its value is not used, and columns fill
        // in file order.
        if (file.read_free({&id}, rec::end_branch) == rec::Status::end) break;
        ++found;
        rec::Targets column;
        // One target per knot row, so consecutive values land NC entries apart.
        for (int32_t i = 1; i <= band.knots; ++i) column.add(&band.at(i, band.width + r));
        file.read(values_form, column);
    }
    file.close();
    if (found == band.rhs) return true;
    con.write(R"((/, " Inconsistences have been reached"))");
    return false;
}

}  // namespace bandsolve
