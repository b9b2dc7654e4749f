// The velocity of one node: weighted differences of a stream function over
// its 3x3 block, reflected at the mesh edge, divided by the relative depth.
#include <cstdlib>

#include "currentfield/steps.hpp"

namespace currentfield {

float half_sign(int32_t k) { return k < 0 ? -0.5f : (k == 0 ? 0.0f : 0.5f); }

void node_velocity(const CurrentRun& run, int32_t i, int32_t j, float& u, float& v, int32_t kf) {
    const rec::MeshDims& d = run.dims();
    u = 0.0f;
    v = 0.0f;
    for (int32_t a = -1; a <= 1; ++a) {
        for (int32_t b = -1; b <= 1; ++b) {
            int32_t r = i + a, c = j + b;
            if (r < 1) r = i + 1;
            if (c < 1) c = j + 1;
            if (r > d.m) r = i - 1;
            if (c > d.n) c = j - 1;
            const double psi = run.psi(kf, r, c);
            u = static_cast<float>(u - psi * half_sign(b) * (2.0 - std::abs(a)));
            v = static_cast<float>(v + psi * half_sign(a) * (2.0 - std::abs(b)));
        }
    }
    u = static_cast<float>(0.25 * u);
    v = static_cast<float>(0.25 * v);
    const float depth = run.depth_flag == 1 ? run.depth[rec::node_index(d, i, j)] : run.depth[1];
    u = static_cast<float>(double{u} / depth);
    v = static_cast<float>(double{v} / depth);
}

}  // namespace currentfield
