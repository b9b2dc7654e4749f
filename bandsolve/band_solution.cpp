// Gauss reduction of the band system and back substitution, for all
// right-hand sides at once, in place in the band store.
//
// Every update is formed in double and rounded once when stored: the product
// of the two entries first, then the quotient by the pivot, then the
// difference. A pivot-row entry that is exactly zero skips its whole update.
#include <cmath>

#include "bandsolve/band_system.hpp"
#include "common/console.hpp"

namespace bandsolve {

namespace {

// A(j, m) -= A(i, k) * A(i, k + m - 1) / p for m = 1..count, and the same for
// the right-hand-side columns; PIVOT_ROW points at A(i, k). Almost all of the
// solution's time is spent here, so an AVX2 copy is chosen where the
// processor has it (no fused multiply-add: the same roundings as the default).
__attribute__((target_clones("avx2", "default")))
void update_row(float* __restrict target, const float* __restrict pivot_row, int32_t count,
                float* __restrict target_rhs, const float* __restrict pivot_rhs, int32_t nr, double p) {
    const double c = pivot_row[0];
    for (int32_t m = 0; m < count; ++m)
        target[m] = static_cast<float>(target[m] - c * pivot_row[m] / p);
    for (int32_t r = 0; r < nr; ++r)
        target_rhs[r] = static_cast<float>(target_rhs[r] - c * pivot_rhs[r] / p);
}

// Eliminates knot I from the rows below it.
void eliminate(BandSystem& band, int32_t i) {
    const int32_t w = band.width;
    const float* pivot_row = band.row(i);
    const double p = pivot_row[0];
    const int32_t last_k = std::min(w, band.knots - i + 1);
    for (int32_t k = 2; k <= last_k; ++k) {
        if (pivot_row[k - 1] == 0.0f) continue;
        float* target = band.row(i + k - 1);
        update_row(target, pivot_row + k - 1, w - k + 1, target + w, pivot_row + w, band.rhs, p);
    }
}

// A(j, W + r) -= A(j, k) * A(j + k - 1, W + r) for k = 2..W within the
// system, each difference stored, then divided by the diagonal.
void substitute(BandSystem& band, int32_t j) {
    const int32_t w = band.width;
    float* row = band.row(j);
    const int32_t last_k = std::min(w, band.knots - j + 1);
    for (int32_t k = 2; k <= last_k; ++k) {
        const double coupling = row[k - 1];
        const float* solved = band.row(j + k - 1) + w;
        for (int32_t r = 0; r < band.rhs; ++r)
            row[w + r] = static_cast<float>(row[w + r] - coupling * solved[r]);
    }
    for (int32_t r = 0; r < band.rhs; ++r)
        row[w + r] = static_cast<float>(static_cast<double>(row[w + r]) / row[0]);
}

}  // namespace

bool reduce_band(rec::Console& con, BandSystem& band) {
    con.write("(/)");
    con.write(R"((/, "     SOLVING THE SYSTEM:"))");
    con.write("(/)");
    for (int32_t i = 1; i <= band.knots; ++i) {
        con.rewrite_line("     forward reduction: ", i);
        const float p = band.at(i, 1);
        if (p == 0.0f || !std::isfinite(p)) {
            con.write(R"((/, " Zero or non-finite pivot: the system cannot be solved."))");
            return false;
        }
        eliminate(band, i);
    }
    return true;
}

void back_substitute(rec::Console& con, BandSystem& band) {
    const int32_t k = band.knots;
    float* last = band.row(k);
    for (int32_t r = 0; r < band.rhs; ++r)
        last[band.width + r] = static_cast<float>(static_cast<double>(last[band.width + r]) / last[0]);
    con.write("(/)");
    for (int32_t n = 2; n <= k; ++n) {
        con.rewrite_line(" backward substitution: ", n);
        substitute(band, k - n + 1);
    }
}

}  // namespace bandsolve
