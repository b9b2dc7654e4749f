// Ghost values: the stream functions continued into the dry nodes around the
// special boundary digits, and the final mask digits. Each pass visits the
// interior nodes row by row and works in place, so a change is seen at once
// by the nodes visited after it.
#include "currentfield/steps.hpp"

namespace currentfield {

namespace {

constexpr int32_t ghost_mark = -1;

struct Offset {
    int32_t a, b;  // row and column offset
};

constexpr Offset direct[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
constexpr Offset diagonal[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr Offset all_eight[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

// 2*centre - opposite, rounded once.
float extrapolate(float centre, float opposite) { return static_cast<float>(2.0 * centre - opposite); }

template <typename Visit>
void for_interior(CurrentRun& run, Visit visit) {
    const rec::MeshDims& d = run.dims();
    for (int32_t i = 2; i <= d.m - 1; ++i)
        for (int32_t j = 2; j <= d.n - 1; ++j) visit(i, j);
}

// A: digit 3 mirrors, digit 2 extrapolates into each dry or ghost direct
// neighbour whose opposite is not dry, and marks it.
void pass_a(rec::Console& con, CurrentRun& run) {
    const rec::MeshDims& d = run.dims();
    for (int32_t i = 2; i <= d.m - 1; ++i) {
        show_progress(con, run.progress);
        for (int32_t j = 2; j <= d.n - 1; ++j) {
            const int32_t digit = run.digit(i, j);
            if (digit != 3 && digit != 2) continue;
            for (const Offset& o : direct) {
                const int32_t ni = i + o.a, nj = j + o.b, oi = i - o.a, oj = j - o.b;
                if (run.digit(ni, nj) > 0 || run.digit(oi, oj) == 0) continue;
                if (digit == 3) {
                    run.psi1(ni, nj) = run.psi1(oi, oj);
                    run.psi2(ni, nj) = run.psi2(oi, oj);
                } else {
                    run.psi1(ni, nj) = extrapolate(run.psi1(i, j), run.psi1(oi, oj));
                    run.psi2(ni, nj) = extrapolate(run.psi2(i, j), run.psi2(oi, oj));
                }
                run.digit(ni, nj) = ghost_mark;
            }
        }
    }
}

// B: around digits 2 to 9, every dry neighbour mirrors its opposite.
void pass_b(CurrentRun& run) {
    for_interior(run, [&](int32_t i, int32_t j) {
        if (run.digit(i, j) <= 1) return;
        for (const Offset& o : all_eight) {
            const int32_t ni = i + o.a, nj = j + o.b, oi = i - o.a, oj = j - o.b;
            if (run.digit(ni, nj) != 0) continue;
            run.psi1(ni, nj) = run.psi1(oi, oj);
            run.psi2(ni, nj) = run.psi2(oi, oj);
        }
    });
}

// C: a digit 3 between two digit-3 direct neighbours at a right angle is a
// corner and becomes 2; a digit-2 neighbour leaves it alone.
void pass_c(CurrentRun& run) {
    for_interior(run, [&](int32_t i, int32_t j) {
        if (run.digit(i, j) != 3) return;
        Offset found[4];
        int32_t count = 0;
        for (const Offset& o : direct) {
            const int32_t neighbour = run.digit(i + o.a, j + o.b);
            if (neighbour == 2) return;
            if (neighbour == 3) found[count++] = o;
        }
        if (count < 2) return;
        if (found[0].a * found[1].a + found[0].b * found[1].b == 0) run.digit(i, j) = 2;
    });
}

bool has_direct_digit_2(const CurrentRun& run, int32_t i, int32_t j) {
    for (const Offset& o : direct)
        if (run.digit(i + o.a, j + o.b) == 2) return true;
    return false;
}

// D: a digit 3 without a digit-2 direct neighbour becomes 1.
void pass_d(CurrentRun& run) {
    for_interior(run, [&](int32_t i, int32_t j) {
        if (run.digit(i, j) == 3 && !has_direct_digit_2(run, i, j)) run.digit(i, j) = 1;
    });
}

// E: a digit 3 that is left extrapolates PSI1 into its dry diagonal neighbours.
void pass_e(CurrentRun& run) {
    for_interior(run, [&](int32_t i, int32_t j) {
        if (run.digit(i, j) != 3) return;
        for (const Offset& o : diagonal) {
            const int32_t ni = i + o.a, nj = j + o.b;
            if (run.digit(ni, nj) != 0) continue;
            run.psi1(ni, nj) = extrapolate(run.psi1(i, j), run.psi1(i - o.a, j - o.b));
        }
    });
}

}  // namespace

void fill_ghost_values(rec::Console& con, CurrentRun& run) {
    pass_a(con, run);
    pass_b(run);
    show_progress(con, run.progress);
    pass_c(run);
    show_progress(con, run.progress);
    pass_d(run);
    show_progress(con, run.progress);
    pass_e(run);
}

}  // namespace currentfield
