// Acceptance of the samples: a sample is kept when a wet node of the frame
// mask lies in the 3 x 3 window at its rounded grid position.
#include <cmath>

#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"
#include "common/text_file.hpp"
#include "topoprep/frame_mask_file.hpp"
#include "topoprep/text.hpp"
#include "topoprep/topo.hpp"

namespace topo {
namespace {

// A rounded position this far out has no window node inside any frame that fits.
constexpr double far_limit = 1 << 30;

// True when a node with a flag above 0 lies in the window of node indices
// IC-1..IC+1 by JC-1..JC+1 around the rounded grid position (IC, JC).
bool wet_node_near(const Topo& t, float gx, float gy) {
    const double ic = std::round(static_cast<double>(gx));  // halves away from zero
    const double jc = std::round(static_cast<double>(gy));
    if (!(std::fabs(ic) < far_limit && std::fabs(jc) < far_limit)) return false;
    for (int32_t di = -1; di <= 1; ++di) {
        for (int32_t dj = -1; dj <= 1; ++dj) {
            const int32_t i = static_cast<int32_t>(ic) + di;
            const int32_t j = static_cast<int32_t>(jc) + dj;
            if (rec::node_outside(t.dims.m, t.dims.n, i, j) == 1) continue;
            if (t.mask[rec::node_index(t.dims, i, j) - 1] > 0) return true;
        }
    }
    return false;
}

}  // namespace

void accept_samples(Topo& t) {
    t.smallest = 1.0e20f;
    t.largest = -1.0e20f;
    auto file = rec::TextFile::open(t.rt, "IZVOR.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!file) rec::end_program(0);
    const FrameHeader h = read_frame_header(t.rt, *file, "IZVOR.AUX");
    skip_count_record(*file);
    if (h.m < 2 || h.x1 == h.x0) refuse(t.rt, " The frame mask file IZVOR.AUX gives no grid spacing.");
    t.dims = {h.m, h.n, h.m * h.n};
    read_frame_rows(*file, h.m, h.n, t.mask);

    const float spacing = static_cast<float>((static_cast<double>(h.x1) - h.x0) / (h.m - 1));
    const float r = static_cast<float>(1.0 / spacing);
    float sum = 0.0f;
    t.accepted = 0;
    for (int32_t k = 1; k <= t.stored; ++k) {
        const float gx = static_cast<float>((static_cast<double>(t.x[k - 1]) - h.x0) * r);
        const float gy = static_cast<float>((static_cast<double>(t.y[k - 1]) - h.y0) * r);
        const float d = t.depth[k - 1];
        sum = static_cast<float>(static_cast<double>(sum) + d);
        if (!wet_node_near(t, gx, gy)) {
            t.rt.con.write("(\" Data No:\", I5, \"  is far from the frame. Skipped\")", {k});
            continue;
        }
        t.x[t.accepted] = gx;
        t.y[t.accepted] = gy;
        t.depth[t.accepted] = d;
        ++t.accepted;
    }
    t.mean_all = static_cast<float>(static_cast<double>(sum) / t.stored);

    for (int32_t i = 1; i <= h.m; ++i) {
        for (int32_t j = 1; j <= h.n; ++j) {
            int32_t& flag = t.mask[rec::node_index(t.dims, i, j) - 1];
            if (flag != 0) flag = 1;
        }
    }
    file->close();

    for (int32_t k = 0; k < t.accepted; ++k) {
        if (t.depth[k] < t.smallest) t.smallest = t.depth[k];
        if (t.depth[k] > t.largest) t.largest = t.depth[k];
    }
}

}  // namespace topo
