// currentfield's main routine: the steps in their order, and the notice.
#include "common/runtime.hpp"
#include "currentfield/currentfield.hpp"
#include "currentfield/steps.hpp"
#include "mesh/mesh.hpp"

namespace currentfield {

namespace {

void show_notice(rec::Console& con) {
    con.write("(/)");
    con.write(R"((/, " Now currents are constructed.", /))");
    con.write("(/)");
}

// Clears the four fields of the current array for the mesh just read.
void clear_current(CurrentRun& run) {
    const rec::MeshDims& d = run.dims();
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j) run.u(i, j) = run.v(i, j) = run.psi1(i, j) = run.psi2(i, j) = 0.0f;
}

// Every exit goes through finish_run, which returns 0, so the exit code does not tell an early end
// from a normal one; only the last call passes true and blanks the progress line.
int run(rec::Runtime& rt, CurrentRun& run) {
    if (!start_run(rt)) return finish_run(rt, run, false);
    if (mesh::read_mesh(rt, mesh::MaskHeader::currentfield, run.knots) != mesh::MeshStatus::ok)
        return finish_run(rt, run, false);
    // Later steps rely on these zeros: PSI1 keeps them without TEMEL2.AUX, PSI2 when there is no
    // second solution.
    clear_current(run);
    if (!check_mesh(rt.con, run)) return finish_run(rt, run, false);
    if (!read_depths(rt, run)) return finish_run(rt, run, false);
    show_notice(rt.con);
    if (!build_stream_functions(rt, run)) return finish_run(rt, run, false);
    fill_ghost_values(rt.con, run);
    // Must follow the ghost passes: they turn some digits 3 into 2 or 1, which decides the
    // velocity nodes whose depth node_velocity divides by.
    if (!check_depths(rt.con, run)) return finish_run(rt, run, false);
    write_velocity_grids(rt, run);
    return finish_run(rt, run, true);
}

}  // namespace

}  // namespace currentfield

int currentfield_main(rec::Runtime& rt) {
    currentfield::CurrentRun state;
    return currentfield::run(rt, state);
}
