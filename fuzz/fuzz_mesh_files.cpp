// The mesh mask file ADJUST.AUX and the obstacle list OPIER.AUX, read as each
// of the three programs reads them, then the knots and the band capacity.
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"
#include "mesh/mesh.hpp"

namespace {

int read_mesh_as(rec::Runtime& rt, mesh::MaskHeader header) {
    static mesh::KnotArray array;
    array = {};
    if (mesh::read_mesh(rt, header, array) != mesh::MeshStatus::ok) return 0;
    mesh::half_bandwidth(array);
    mesh::check_band_capacity(rt.con, array);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::SplitInput input = fuzz::split_input(data, size);
    for (mesh::MaskHeader header : {mesh::MaskHeader::windprep, mesh::MaskHeader::currentfield,
                                    mesh::MaskHeader::bandsolve})
        fuzz::run_program_checked(input, fuzz::program_files::reader,
                                  [header](rec::Runtime& rt) { return read_mesh_as(rt, header); });
    return 0;
}
