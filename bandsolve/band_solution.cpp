// Gauss reduction of the band system and back substitution, for all
// right-hand sides at once, in place in the band store.
//
// Every update is formed in double and rounded once when stored: the product
// of the two entries first, then the quotient by the pivot, then the
// difference. A pivot-row entry that is exactly zero skips its whole update.
#include <immintrin.h>

#include <cmath>

#include "bandsolve/band_system.hpp"
#include "common/console.hpp"

namespace bandsolve {

namespace {

// TARGET[m] -= C * SOURCE[m] / P for m = 0..COUNT-1, each in double.
void update_entries(float* __restrict target, const float* __restrict source, int32_t count, double c, double p) {
    for (int32_t m = 0; m < count; ++m) target[m] = static_cast<float>(target[m] - c * source[m] / p);
}

// The same four entries at a time in the lanes of AVX2 registers: the same
// IEEE operations in the same order (no fused multiply-add), so the same
// results. The last one to three entries take the plain loop.
__attribute__((target("avx2"))) inline __m128 updated(__m128 t, __m128 x, __m256d c, __m256d p) {
    const __m256d q = _mm256_div_pd(_mm256_mul_pd(c, _mm256_cvtps_pd(x)), p);
    return _mm256_cvtpd_ps(_mm256_sub_pd(_mm256_cvtps_pd(t), q));
}

__attribute__((target("avx2"))) void update_entries_avx2(float* __restrict target, const float* __restrict source,
                                                         int32_t count, double c, double p) {
    const __m256d c4 = _mm256_set1_pd(c), p4 = _mm256_set1_pd(p);
    int32_t m = 0;
    for (; m + 4 <= count; m += 4)
        _mm_storeu_ps(target + m, updated(_mm_loadu_ps(target + m), _mm_loadu_ps(source + m), c4, p4));
    update_entries(target + m, source + m, count - m, c, p);
}

// Eliminates knot I from the rows below it: for every k with A(i, k) not 0,
// A(j, m) -= A(i, k) * A(i, k + m - 1) / p for m = 1..W-k+1 and the same for
// the right-hand-side columns, j = i + k - 1. Almost all of the solution's
// time is spent here.
template <auto update>
void eliminate_with(BandSystem& band, int32_t i) {
    const int32_t w = band.width;
    const float* pivot_row = band.row(i);
    const double p = pivot_row[0];
    const int32_t last_k = std::min(w, band.knots - i + 1);
    for (int32_t k = 2; k <= last_k; ++k) {
        if (pivot_row[k - 1] == 0.0f) continue;
        const double c = pivot_row[k - 1];
        float* target = band.row(i + k - 1);
        update(target, pivot_row + k - 1, w - k + 1, c, p);
        update(target + w, pivot_row + w, band.rhs, c, p);
    }
}

__attribute__((target("avx2"))) void eliminate_avx2(BandSystem& band, int32_t i) {
    eliminate_with<update_entries_avx2>(band, i);
}

void eliminate(BandSystem& band, int32_t i) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        eliminate_avx2(band, i);
    else
        eliminate_with<update_entries>(band, i);
}

// A(j, W + r) -= A(j, k) * A(j + k - 1, W + r) for k = 2..W within the
// system, each difference rounded as when stored, then divided by the
// diagonal. The running value stays in a register from one k to the next.
void substitute(BandSystem& band, int32_t j) {
    const int32_t w = band.width, nc = band.row_length;
    float* row = band.row(j);
    const int32_t last_k = std::min(w, band.knots - j + 1);
    for (int32_t r = 0; r < band.rhs; ++r) {
        const float* solved = row + nc + w + r;  // A(j + 1, W + r)
        float value = row[w + r];
        for (int32_t k = 2; k <= last_k; ++k, solved += nc)
            value = static_cast<float>(value - static_cast<double>(row[k - 1]) * *solved);
        row[w + r] = static_cast<float>(static_cast<double>(value) / row[0]);
    }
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
