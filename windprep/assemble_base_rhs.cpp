// The mean depth, the two operator coefficients and, when a base stream
// function file is present, the base-flow right-hand side: minus the 9-point
// operator applied to the base stream function, written as block 0 of
// DESNA.AUX, which stays open for the wind block.
#include <span>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "windprep/knot_sums.hpp"
#include "windprep/state.hpp"
#include "windprep/text_record.hpp"

namespace windprep {

namespace {

// Reads H and forms T, Cc and Cn; false when the mean depth file cannot be
// opened or its depth leaves T zero.
bool operator_coefficients(State& st)
{
    auto depth = rec::TextFile::open(st.rt, "SLOJ.AUX", rec::OpenMode::open_existing,
                                     rec::err_branch);
    if (!depth)
        return false;
    depth->read_free({&st.h});
    depth->close();
    st.t = static_cast<float>(double(st.h) * st.h * 3.0);
    if (st.t == 0.0f) {
        // The coefficients would divide by zero.
        write_text_record(st.rt.con, " The mean depth is equal to zero. Processing is not possible.", 80);
        return false;
    }
    st.cc = static_cast<float>(double(st.cb) * 8.0 / st.t);
    st.cn = static_cast<float>(double(st.cb) / st.t);
    return true;
}

// Reads the header and the M rows of TEMEL2.AUX into the work store; false
// when the file cannot be opened.
bool read_base_stream_function(State& st)
{
    auto base = rec::TextFile::open(st.rt, "TEMEL2.AUX", rec::OpenMode::open_existing,
                                    rec::err_branch);
    if (!base)
        return false;
    const rec::MeshDims& d = st.mesh.dims;
    int32_t header = 0;
    base->read_free({&header});
    for (int32_t i = 1; i <= d.m; ++i) {
        std::span<float> row(&st.work[rec::node_index(d, i, 1)], static_cast<std::size_t>(d.n));
        base->read("(10E10.4)", rec::Targets().add(row));
    }
    base->close();
    return true;
}

// B(k) = -(sum over the 3x3 block of F times Cc at the centre, -Cn elsewhere).
void base_flow_sums(State& st)
{
    const double cc = st.cc, cn = st.cn;
    const auto coefficient = [&](int32_t ii, int32_t jj) { return (ii == 0 && jj == 0) ? cc : -cn; };
    for_each_knot(st.mesh, [&](int32_t i, int32_t j, int32_t k) {
        st.base_rhs[k] = -block_sum(st.mesh.dims, st.work.data(), i, j, coefficient);
    });
}

}  // namespace

bool assemble_base_rhs(State& st)
{
    if (!operator_coefficients(st))
        return false;
    st.nr = 0;
    if (!read_base_stream_function(st))
        return true;
    base_flow_sums(st);
    st.rhs_file = rec::TextFile::open(st.rt, "DESNA.AUX", rec::OpenMode::create_new);
    st.nr = 1;
    st.rhs_file->write("(10I4)", {int32_t{0}});
    st.rhs_file->write("(10E10.4)",
                       rec::Values().add(std::span<const float>(&st.base_rhs[1], st.mesh.knots)));
    return true;
}

}  // namespace windprep
