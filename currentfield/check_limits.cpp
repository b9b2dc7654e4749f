// Orderly refusals of what the arrays or the velocity formula cannot take.
#include "common/console.hpp"
#include "currentfield/steps.hpp"

namespace currentfield {

bool check_mesh(rec::Console& con, const CurrentRun& run) {
    const rec::MeshDims& d = run.dims();
    // The reflection at the mesh edge needs a second row and a second column.
    if (d.m < 2 || d.n < 2) {
        con.write(R"((" Numerical mesh has fewer than 2 rows or 2 columns:", 2I6))", {d.m, d.n});
        return false;
    }
    if (run.knots.knots > solution_capacity) {
        con.write(R"((" Too many knots for the solution store of 2500:", I6))", {run.knots.knots});
        return false;
    }
    return true;
}

bool check_depths(rec::Console& con, const CurrentRun& run) {
    if (run.depth_flag == 0) return true;
    const rec::MeshDims& d = run.dims();
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j)
            if (run.velocity_node(i, j) && run.depth[rec::node_index(d, i, j)] == 0.0f) {
                con.write(R"((" Depth 0 at the water node in row", I5, ", column", I5))", {i, j});
                return false;
            }
    return true;
}

}  // namespace currentfield
