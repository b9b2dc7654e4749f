// The mesh mask file ADJUST.AUX: the header lines in each program's way, then
// one (80I1) read per row, a row of more than 80 columns going on over
// further lines.
#include <span>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "mesh/mesh_internal.hpp"

namespace mesh {

namespace {

// Reads line 1 (and for windprep's four values maybe more) into M and N.
void read_dimensions(rec::TextFile& file, MaskHeader header, int32_t& m, int32_t& n) {
    if (header == MaskHeader::windprep) {
        float unused1 = 0.0f, unused2 = 0.0f;
        file.read_free({&m, &n, &unused1, &unused2});
    } else {
        file.read_free({&m, &n});
    }
}

// Line 2: an integer that no program uses, or a line bandsolve skips.
void pass_line_two(rec::TextFile& file, MaskHeader header) {
    if (header == MaskHeader::bandsolve) {
        file.read_free({});
    } else {
        int32_t unused = 0;
        file.read_free({&unused});
    }
}

// True when an M x N mesh fits field 0 of the knot array.
bool dimensions_fit(rec::Console& con, int32_t m, int32_t n) {
    if (m < 0 || n < 0) {
        con.write(R"((" Numerical mesh has a negative number of rows or columns."))");
        return false;
    }
    if (int64_t{m} * n > max_nodes) {
        con.write(R"((" Numerical mesh has more than 5000 nodes."))");
        return false;
    }
    return true;
}

void read_rows(rec::TextFile& file, KnotArray& array) {
    static const rec::Layout row_form("(80I1)");
    const rec::MeshDims& d = array.dims;
    for (int32_t i = 1; i <= d.m; ++i) {
        rec::Targets row;
        row.add(std::span<int32_t>(&array.a[rec::node_index(d, i, 1)], static_cast<std::size_t>(d.n)));
        file.read(row_form, row);
    }
}

}  // namespace

MeshStatus read_mesh(rec::Runtime& rt, MaskHeader header, KnotArray& array) {
    const unsigned branches = header == MaskHeader::windprep ? rec::err_branch : rec::no_branch;
    auto file = rec::TextFile::open(rt, "ADJUST.AUX", rec::OpenMode::open_existing, branches);
    if (!file) return MeshStatus::no_mask_file;

    int32_t m = 0, n = 0;
    read_dimensions(*file, header, m, n);
    if (!dimensions_fit(rt.con, m, n)) return MeshStatus::refused;
    array.dims = {m, n, m * n};
    pass_line_two(*file, header);
    read_rows(*file, array);
    file->close();

    const MeshStatus obstacles = apply_obstacles(rt, array);
    if (obstacles != MeshStatus::ok) return obstacles;
    number_knots(array);
    return MeshStatus::ok;
}

}  // namespace mesh
