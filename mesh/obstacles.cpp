// The obstacle list OPIER.AUX: up to 1000 free-format (row, column) pairs.
//
// A pair is not tested against the mesh: a column outside 1..N names a node of
// a neighbouring row, and an index beyond M*N lands in field 1, which the
// numbering clears. Only an index outside the knot array is refused.
#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "mesh/mesh_internal.hpp"

namespace mesh {

MeshStatus apply_obstacles(rec::Runtime& rt, KnotArray& array) {
    auto file = rec::TextFile::open(rt, "OPIER.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!file) return MeshStatus::ok;

    // Declared once: an empty place in a read keeps the previous pair's value.
    int32_t i = 0, j = 0;
    for (int32_t pair = 1; pair <= max_obstacles; ++pair) {
        if (file->read_free({&i, &j}, rec::end_branch) == rec::Status::end) break;
        const int64_t index = (int64_t{i} - 1) * array.dims.n + j;
        if (index < 1 || index > knot_array_size) {
            rt.con.write(R"((" Obstacle out of range, row and column:", 2I12))", {i, j});
            return MeshStatus::refused;
        }
        array.a[static_cast<std::size_t>(index)] = 0;
    }
    file->close();
    return MeshStatus::ok;
}

}  // namespace mesh
