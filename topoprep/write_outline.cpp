// The outline drawing file CRTEZ.AUX: the frame's border where wholly wet
// cells touch it (each such edge twice) and the wet edges of partly wet cells.
#include <array>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "topoprep/text.hpp"
#include "topoprep/topo.hpp"

namespace topo {
namespace {

// Cell (I, J) has the corners (I, J), (I + 1, J), (I, J + 1), (I + 1, J + 1).
struct Cell {
    int32_t i, j;
    int32_t flag(const Topo& t, int32_t di, int32_t dj) const {
        return t.mask[rec::node_index(t.dims, i + di, j + dj) - 1];
    }
};

enum Side { A, B, C, D };

// Writes one side of the cell as a segment in grid coordinates, smaller end first.
void write_side(rec::TextFile& file, const Cell& c, Side side) {
    const float i0 = static_cast<float>(c.i - 1), i1 = static_cast<float>(c.i);
    const float j0 = static_cast<float>(c.j - 1), j1 = static_cast<float>(c.j);
    std::array<float, 4> s{};
    switch (side) {
        case A: s = {i0, j0, i0, j1}; break;
        case B: s = {i1, j0, i1, j1}; break;
        case C: s = {i0, j0, i1, j0}; break;
        case D: s = {i0, j1, i1, j1}; break;
    }
    file.write("(4F7.2, 2I2)", {s[0], s[1], s[2], s[3], int32_t{0}});
}

void write_frame_edges(rec::TextFile& file, const Topo& t, const Cell& c) {
    if (c.i == 1) write_side(file, c, A);
    if (c.i == t.dims.m - 1) write_side(file, c, B);
    if (c.j == 1) write_side(file, c, C);
    if (c.j == t.dims.n - 1) write_side(file, c, D);
}

void write_coast_edges(rec::TextFile& file, const Topo& t, const Cell& c) {
    if (c.flag(t, 0, 0) + c.flag(t, 0, 1) == 2) write_side(file, c, A);
    if (c.flag(t, 1, 0) + c.flag(t, 1, 1) == 2) write_side(file, c, B);
    if (c.flag(t, 0, 0) + c.flag(t, 1, 0) == 2) write_side(file, c, C);
    if (c.flag(t, 0, 1) + c.flag(t, 1, 1) == 2) write_side(file, c, D);
}

}  // namespace

void write_outline(Topo& t) {
    auto file = rec::TextFile::open(t.rt, "CRTEZ.AUX", rec::OpenMode::create_new);
    file->write("(A80)", {padded(" MEASURING LOCATIONS OF DEPTH", 80)});
    file->write("(6F7.2)", {0.0f, 0.0f, static_cast<float>(t.dims.m - 1), static_cast<float>(t.dims.n - 1),
                            1.0f, 1.0f});
    for (int32_t i = 1; i <= t.dims.m - 1; ++i) {
        for (int32_t j = 1; j <= t.dims.n - 1; ++j) {
            const Cell c{i, j};
            const int32_t wet = c.flag(t, 0, 0) + c.flag(t, 1, 0) + c.flag(t, 0, 1) + c.flag(t, 1, 1);
            if (wet == 4) {
                write_frame_edges(*file, t, c);
                write_frame_edges(*file, t, c);
            } else if (wet == 2 || wet == 3) {
                write_coast_edges(*file, t, c);
            }
        }
    }
    file->close();
}

}  // namespace topo
