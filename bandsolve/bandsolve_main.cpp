// The steps of bandsolve, in order: run parameters, mesh, sizes and capacity
// report, band matrix, right-hand sides, solution and solution file. Every
// refusal ends the run with exit code 0 before the matrix is assembled (a bad
// pivot: before the solution file is created).
#include <memory>

#include "bandsolve/band_system.hpp"
#include "bandsolve/bandsolve.hpp"
#include "common/runtime.hpp"
#include "common/text_file.hpp"

namespace bandsolve {

namespace {

struct RunParameters {
    int32_t nr = 0;     // number of right-hand sides
    float cc = 0.0f;    // centre coefficient
    float cn = 0.0f;    // neighbour coefficient
};

void refuse_right_hand_sides(rec::Console& con) {
    con.write(R"((/, " Number of right-hand sides out of range."))");
}

// PARAMS.AUX: false when the run ends here (no file, NR 0, or NR negative).
bool read_run_parameters(rec::Runtime& rt, RunParameters& params) {
    auto file = rec::TextFile::open(rt, "PARAMS.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!file) return false;
    file->read_free({&params.nr});
    file->read("(10E10.4)", {&params.cc, &params.cn});
    file->close();
    if (params.nr == 0) return false;
    // A negative NR would make the rows shorter than the half band.
    if (params.nr < 0) {
        refuse_right_hand_sides(rt.con);
        return false;
    }
    return true;
}

// The capacity test and the limits of the row buffer and of the solution.
bool band_fits(rec::Console& con, const mesh::KnotArray& mesh, const BandSystem& band) {
    if (band.size > band_store_size) {
        con.write(R"((/, " Too large numerical mesh."))");
        return false;
    }
    if (!mesh::check_knots(con, mesh)) return false;
    if (band.width > row_buffer_size) {
        con.write(R"((/, " Half bandwidth of the numerical mesh exceeds 200."))");
        return false;
    }
    return true;
}

struct Store {
    mesh::KnotArray mesh;
    BandSystem band;
};

}  // namespace

}  // namespace bandsolve

int bandsolve_main(rec::Runtime& rt) {
    using namespace bandsolve;
    RunParameters params;
    if (!read_run_parameters(rt, params)) return 0;

    auto store = std::make_unique<Store>();
    if (mesh::read_mesh(rt, mesh::MaskHeader::bandsolve, store->mesh) != mesh::MeshStatus::ok) return 0;
    BandSystem& band = store->band;
    // An NR so large that the sizes overflow is refused before the report.
    if (!size_band(store->mesh, params.nr, band)) {
        refuse_right_hand_sides(rt.con);
        return 0;
    }
    write_capacity_report(rt.con, band);
    if (!band_fits(rt.con, store->mesh, band)) return 0;

    auto rhs_file = rec::TextFile::open(rt, "DESNA.AUX", rec::OpenMode::open_existing);
    assemble_band(store->mesh, params.cc, params.cn, band);
    if (!read_right_hand_sides(rt.con, *rhs_file, band)) return 0;

    if (!reduce_band(rt.con, band)) return 0;
    back_substitute(rt.con, band);
    write_solutions(rt, band);
    return 0;
}
