// The wind right-hand side: the cross-wind derivative of the profile, its
// weighted mean over each knot's 3x3 block times 0.1 Cs / H^2, written as
// block 1 of DESNA.AUX.
#include <span>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "windprep/knot_sums.hpp"
#include "windprep/state.hpp"

namespace windprep {

namespace {

// dV/ds at S.
float profile_derivative(const State& st, float s)
{
    const double r = st.r, r2 = st.r2;
    const float d1 = static_cast<float>(((s * 2.0 - r) * 0.5) / r2);
    const float d2 = static_cast<float>(-((s * 2.0) / r2));
    const float d3 = static_cast<float>(((s * 2.0 + r) * 0.5) / r2);
    return static_cast<float>(double(st.p1) * d1 + double(st.p2) * d2 + double(st.p3) * d3);
}

// The derivative replaces the speed at every water node.
void derivative_at_water_nodes(State& st)
{
    const rec::MeshDims& d = st.mesh.dims;
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j)
            if (st.mesh.digit(i, j) != 0)
                st.speed[rec::node_index(d, i, j)] = profile_derivative(st, cross_wind_coordinate(st, i, j));
}

// Wr(k) = Cw * S / H, S the weighted mean of the derivative over the knot's block.
void wind_sums(State& st)
{
    const float cw = static_cast<float>(double(st.cs) * 0.1 / st.h);
    const auto weight = [&](int32_t ii, int32_t jj) {
        const float q = static_cast<float>(double(st.w[ii + 1]) * st.w[jj + 1]);
        return double(q);
    };
    for_each_knot(st.mesh, [&](int32_t i, int32_t j, int32_t k) {
        const float sum = block_sum(st.mesh.dims, st.speed.data(), i, j, weight);
        st.wind_rhs[k] = static_cast<float>(double(cw) * sum / st.h);
    });
}

}  // namespace

void assemble_wind_rhs(State& st)
{
    derivative_at_water_nodes(st);
    wind_sums(st);
    if (st.nr == 0)
        st.rhs_file = rec::TextFile::open(st.rt, "DESNA.AUX", rec::OpenMode::create_new);
    st.nr += 1;
    st.rhs_file->write("(10I4)", {int32_t{1}});
    st.rhs_file->write("(10E10.4)",
                       rec::Values().add(std::span<const float>(&st.wind_rhs[1], st.mesh.knots)));
    st.rhs_file->close();
    st.rhs_file.reset();
}

}  // namespace windprep
