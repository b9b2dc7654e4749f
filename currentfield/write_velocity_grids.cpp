// The three velocity grid files: per mesh row first U, then V, each in
// (10E8.2) on lines of its own. Each file is complete and closed before the
// next velocities are computed.
#include <span>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "currentfield/steps.hpp"

namespace currentfield {

namespace {

void clear_velocities(CurrentRun& run) {
    const rec::MeshDims& d = run.dims();
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j) run.u(i, j) = run.v(i, j) = 0.0f;
}

// Velocities at the velocity nodes of rows and columns FIRST..dimension+1-FIRST.
void compute_velocities(rec::Console* progress_con, CurrentRun& run, int32_t kf, int32_t first) {
    const rec::MeshDims& d = run.dims();
    clear_velocities(run);
    for (int32_t i = first; i <= d.m + 1 - first; ++i) {
        if (progress_con) show_progress(*progress_con, run.progress);
        for (int32_t j = first; j <= d.n + 1 - first; ++j)
            if (run.velocity_node(i, j)) node_velocity(run, i, j, run.u(i, j), run.v(i, j), kf);
    }
}

void write_grid(rec::Runtime& rt, CurrentRun& run, const char* name, bool with_progress) {
    static const rec::Layout row_form("(10E8.2)");
    const rec::MeshDims& d = run.dims();
    const auto n = static_cast<std::size_t>(d.n);
    auto file = rec::TextFile::open(rt, name, rec::OpenMode::create_new);
    for (int32_t i = 1; i <= d.m; ++i) {
        if (with_progress) show_progress(rt.con, run.progress);
        file->write(row_form, rec::Values().add(std::span<const float>(&run.u(i, 1), n)));
        file->write(row_form, rec::Values().add(std::span<const float>(&run.v(i, 1), n)));
    }
    file->close();
}

void sum_into_psi2(CurrentRun& run) {
    const rec::MeshDims& d = run.dims();
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j)
            run.psi2(i, j) = static_cast<float>(double{run.psi1(i, j)} + run.psi2(i, j));
}

}  // namespace

void write_velocity_grids(rec::Runtime& rt, CurrentRun& run) {
    compute_velocities(&rt.con, run, 1, 2);
    write_grid(rt, run, "DRAGA1.AUX", false);
    compute_velocities(&rt.con, run, 2, 2);
    write_grid(rt, run, "DRAGA2.AUX", false);
    // The sum's velocities come from the summed stream function, border included.
    sum_into_psi2(run);
    compute_velocities(nullptr, run, 2, 1);
    write_grid(rt, run, "DRAGA.AUX", true);
}

}  // namespace currentfield
