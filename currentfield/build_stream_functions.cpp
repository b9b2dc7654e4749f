// The two stream functions: PSI1 the base stream function TEMEL2.AUX plus the
// first solution of RJESE.AUX, PSI2 the second solution. The solution file
// stays open while the base stream function is read.
#include <span>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "currentfield/steps.hpp"

namespace currentfield {

namespace {

const rec::Layout value_form("(10E10.4)");

// The base stream function at every node, knot or not; PSI1 stays 0.0 without the file.
void read_base_stream_function(rec::Runtime& rt, CurrentRun& run) {
    auto base = rec::TextFile::open(rt, "TEMEL2.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!base) return;
    const rec::MeshDims& d = run.dims();
    int32_t header = 0;  // not used
    base->read_free({&header});
    for (int32_t i = 1; i <= d.m; ++i) {
        show_progress(rt.con, run.progress);
        rec::Targets row;
        row.add(std::span<float>(&run.psi1(i, 1), static_cast<std::size_t>(d.n)));
        base->read(value_form, row);
    }
    base->close();
}

// K values in knot order, ten to a line, into solution entries 1..K.
void read_solution_values(rec::TextFile& file, CurrentRun& run) {
    rec::Targets values;
    values.add(std::span<float>(&run.solution[1], static_cast<std::size_t>(run.knots.knots)));
    file.read(value_form, values);
}

void add_first_solution(CurrentRun& run) {
    const rec::MeshDims& d = run.dims();
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j)
            if (const int32_t k = run.knots.knot(i, j); k != 0)
                run.psi1(i, j) = static_cast<float>(double{run.psi1(i, j)} + run.solution[k]);
}

void copy_second_solution(CurrentRun& run) {
    const rec::MeshDims& d = run.dims();
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j)
            if (const int32_t k = run.knots.knot(i, j); k != 0) run.psi2(i, j) = run.solution[k];
}

}  // namespace

bool build_stream_functions(rec::Runtime& rt, CurrentRun& run) {
    auto solutions = rec::TextFile::open(rt, "RJESE.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!solutions) return false;
    read_base_stream_function(rt, run);

    int32_t header = 0;  // not used
    solutions->read_free({&header});
    read_solution_values(*solutions, run);
    show_progress(rt.con, run.progress);
    add_first_solution(run);

    show_progress(rt.con, run.progress);
    // One right-hand side gives one solution: PSI2 then stays 0.0 at every node.
    const bool second = solutions->read_free({}, rec::end_branch) != rec::Status::end;
    if (second) {
        read_solution_values(*solutions, run);
        show_progress(rt.con, run.progress);
    }
    solutions->close();
    if (second) copy_second_solution(run);
    return true;
}

}  // namespace currentfield
