// The quadratic wind profile across the wind, centred on the water centroid,
// at every water node; written with its legend for the drawing program.
#include <cmath>
#include <span>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "windprep/state.hpp"

namespace windprep {

namespace {

// Nw, the centroid (Ic, Jc), the half width R and R2.
void water_centroid(State& st)
{
    const rec::MeshDims& d = st.mesh.dims;
    int32_t count = 0, row_sum = 0, col_sum = 0;
    for (int32_t i = 1; i <= d.m; ++i) {
        for (int32_t j = 1; j <= d.n; ++j) {
            if (st.mesh.digit(i, j) == 0)
                continue;
            ++count;
            row_sum += i;
            col_sum += j;
        }
    }
    st.water_nodes = count;
    st.ic = static_cast<float>(double(row_sum) / count);
    st.jc = static_cast<float>(double(col_sum) / count);
    const float root = static_cast<float>(std::sqrt(double(static_cast<float>(count))));
    st.r = static_cast<float>(double(root) * 0.5);
    st.r2 = static_cast<float>(double(st.r) * st.r);
}

// V at S: the quadratic through (-R, P1), (0, P2), (+R, P3).
float profile_speed(const State& st, float s)
{
    const double r = st.r, r2 = st.r2;
    const float l1 = static_cast<float>(((s - r) * s * 0.5) / r2);
    const float l2 = static_cast<float>(-(((s + r) * (s - r)) / r2));
    const float l3 = static_cast<float>(((s + r) * s * 0.5) / r2);
    return static_cast<float>(double(st.p1) * l1 + double(st.p2) * l2 + double(st.p3) * l3);
}

// REZUL.AUX, then LEGEND.AUX; both skipped when REZUL.AUX cannot be created.
// An existing LEGEND.AUX stops the program.
void write_wind_field(State& st)
{
    auto field = rec::TextFile::open(st.rt, "REZUL.AUX", rec::OpenMode::create_new, rec::err_branch);
    if (!field)
        return;
    const rec::MeshDims& d = st.mesh.dims;
    bool first = true;
    float lowest = 0.0f, highest = 0.0f;
    for (int32_t i = 1; i <= d.m; ++i) {
        for (int32_t j = 1; j <= d.n; ++j) {
            if (st.mesh.digit(i, j) == 0)
                continue;
            const float v = st.speed[rec::node_index(d, i, j)];
            if (first || v < lowest) lowest = v;
            if (first || v > highest) highest = v;
            first = false;
        }
    }
    field->write("(2E12.4, I4, E12.4)", {lowest, highest, int32_t{0}, st.r});
    for (int32_t i = 1; i <= d.m; ++i) {
        std::span<const float> row(&st.speed[rec::node_index(d, i, 1)], static_cast<std::size_t>(d.n));
        field->write("(5E12.6)", rec::Values().add(row));
    }
    field->close();

    auto legend = rec::TextFile::open(st.rt, "LEGEND.AUX", rec::OpenMode::create_new);
    legend->write("(A16)", {"wind veloc.(m/s)"});
    legend->write("(A3)", {"m/s"});
    legend->write("(A16)", {"WIND VELOCITY   "});
    legend->close();
}

}  // namespace

float cross_wind_coordinate(const State& st, int32_t i, int32_t j)
{
    return static_cast<float>((double(i) - st.ic) * st.uy - (double(j) - st.jc) * st.ux);
}

void interpolate_wind_profile(State& st)
{
    water_centroid(st);
    const rec::MeshDims& d = st.mesh.dims;
    for (int32_t i = 1; i <= d.m; ++i)
        for (int32_t j = 1; j <= d.n; ++j)
            if (st.mesh.digit(i, j) != 0)
                st.speed[rec::node_index(d, i, j)] = profile_speed(st, cross_wind_coordinate(st, i, j));
    write_wind_field(st);
}

}  // namespace windprep
