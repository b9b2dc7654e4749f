// The depth grid TOPOGH.AUX, read on the grid of the mesh mask file, and the
// mean depth SLOJ.AUX: every node's depth relative to the mean.
#include <span>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "currentfield/steps.hpp"

namespace currentfield {

namespace {

void read_depth_grid(rec::Runtime& rt, CurrentRun& run) {
    static const rec::Layout row_form("(10E10.4)");
    const rec::MeshDims& d = run.dims();
    // Without err_branch a failed open stops the program, so grid needs no null test.
    auto grid = rec::TextFile::open(rt, "TOPOGH.AUX", rec::OpenMode::open_existing);
    float min_depth = 0.0f, max_depth = 0.0f;  // not used
    grid->read_free({&min_depth, &max_depth});
    for (int32_t i = 1; i <= d.m; ++i) {
        show_progress(rt.con, run.progress);
        rec::Targets row;
        // One read fills N consecutive entries, ten to a line: N = 23 takes lines of 10, 10 and 3
        // values, and the next row begins on a new line.
        row.add(std::span<float>(&run.depth[rec::node_index(d, i, 1)], static_cast<std::size_t>(d.n)));
        grid->read(row_form, row);
    }
    grid->close();
}

}  // namespace

bool read_depths(rec::Runtime& rt, CurrentRun& run) {
    // Without the grid depth_flag stays 0, and node_velocity divides by entry 1, which holds 1.0.
    if (!rec::file_exists(rt, "TOPOGH.AUX")) return true;
    run.depth_flag = 1;
    read_depth_grid(rt, run);

    auto sloj = rec::TextFile::open(rt, "SLOJ.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!sloj) return false;
    float mean_depth = 0.0f;
    sloj->read_free({&mean_depth});
    sloj->close();
    if (mean_depth == 0.0f) {
        rt.con.write(R"((" Mean depth 0 in SLOJ.AUX: no relative depths."))");
        return false;
    }

    // The reciprocal is rounded to float before it is used, so results can differ in the last
    // digit from a direct division. With mean 4.0 it is 0.25, and depth 10.0 becomes 2.5; a depth
    // of 0 stays 0 for check_depths to find.
    const float reciprocal = static_cast<float>(1.0 / mean_depth);
    const rec::MeshDims& d = run.dims();
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j) {
            float& depth = run.depth[rec::node_index(d, i, j)];
            depth = static_cast<float>(double{depth} * reciprocal);
        }
    return true;
}

}  // namespace currentfield
