// The mesh of both passes, and the capacity check of the set-up pass, through
// the mesh library that bandsolve and currentfield share.
#include "common/runtime.hpp"
#include "windprep/state.hpp"

namespace windprep {

bool build_knot_numbering(State& st)
{
    if (mesh::read_mesh(st.rt, mesh::MaskHeader::windprep, st.mesh) != mesh::MeshStatus::ok)
        return false;
    // Dry nodes keep these zeros in the wind field and the base-flow sums.
    for (int32_t k = 1; k <= st.mesh.dims.mn; ++k) {
        st.speed[k] = 0.0f;
        st.work[k] = 0.0f;
    }
    return true;
}

bool check_band_capacity(State& st) { return mesh::check_band_capacity(st.rt.con, st.mesh); }

}  // namespace windprep
