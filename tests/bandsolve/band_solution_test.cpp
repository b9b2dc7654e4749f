// The band store as assembled, and the solution's arithmetic.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <vector>

#include "bandsolve/band_system.hpp"
#include "common/console.hpp"
#include "host/console_io.hpp"

namespace {

using bandsolve::BandSystem;

// A knot array numbered from mask rows ('0' or ' ' dry).
std::unique_ptr<mesh::KnotArray> numbered(const std::vector<std::string>& rows) {
    auto array = std::make_unique<mesh::KnotArray>();
    // Needs at least one row, and rows as long as the first, whose length sets the column count.
    const auto m = static_cast<int32_t>(rows.size()), n = static_cast<int32_t>(rows[0].size());
    array->dims = {m, n, m * n};
    for (int32_t i = 1; i <= m; ++i)
        for (int32_t j = 1; j <= n; ++j) {
            const char c = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            // The array counts rows and columns from 1, the strings from 0. Cells hold just 0 or 1
            // here; number_knots then works from these marks.
            array->a[static_cast<std::size_t>(rec::node_index(array->dims, i, j))] = c == '0' || c == ' ' ? 0 : 1;
        }
    mesh::number_knots(*array);
    return array;
}

// Initialising with the mesh alone leaves band to its default initialiser, so each case gets a
// fresh system on the heap.
struct Assembled {
    std::unique_ptr<mesh::KnotArray> mesh;
    std::unique_ptr<BandSystem> band = std::make_unique<BandSystem>();
};

Assembled assemble(const std::vector<std::string>& rows, int32_t nr, float cc, float cn) {
    Assembled s{numbered(rows)};
    // Only size_band is given nr, so the room for the right-hand sides is settled before the
    // matrix is filled.
    bandsolve::size_band(*s.mesh, nr, *s.band);
    bandsolve::assemble_band(*s.mesh, cc, cn, *s.band);
    return s;
}

// Reduction and back substitution, their console lines dropped.
bool solve(BandSystem& band) {
    host::ScriptedConsole io;
    rec::Console con(io);
    // A failed reduction ends here, without back substitution on a half-reduced band.
    if (!bandsolve::reduce_band(con, band)) return false;
    bandsolve::back_substitute(con, band);
    return true;
}

TEST(BandMatrix, WorkedExampleRows) {
    const float cc = 2.667e-5f, cn = 3.333e-6f;
    // The 4 x 5 wet cells give 6 knots, as many as the 2 x 3 cells inside the edge. The farthest
    // coupled knots are 2 and 6, so the width is 6 - 2 + 1 = 5, and one right-hand side makes rows
    // of 6.
    const Assembled s = assemble(std::vector<std::string>(4, "11111"), 1, cc, cn);
    const BandSystem& b = *s.band;
    EXPECT_EQ(b.knots, 6);
    EXPECT_EQ(b.width, 5);
    EXPECT_EQ(b.row_length, 6);
    EXPECT_EQ(b.size, 36);
    // Column k of row i couples knots i and i + k - 1, and only this upper half is stored.
    // Numbered 1 2 3 over 4 5 6, knot 1 touches 2, 4 and the diagonal 5, hence -cn in columns 2, 4
    // and 5. The sixth column is the right-hand side, still 0.
    const std::vector<std::vector<float>> rows{
        {cc, -cn, 0, -cn, -cn, 0}, {cc, -cn, -cn, -cn, -cn, 0}, {cc, 0, -cn, -cn, 0, 0},
        {cc, -cn, 0, 0, 0, 0},     {cc, -cn, 0, 0, 0, 0},       {cc, 0, 0, 0, 0, 0},
    };
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(b.at(i, k), rows[i - 1][k - 1]) << "A(" << i << "," << k << ")";
}

// Every update in double, rounded once when stored; float arithmetic
// throughout would change 28 of these 56 values.
TEST(BandSolution, ValuesAreRoundedOnceAtEveryStore) {
    const std::vector<std::string> mask{"111101111", "111111111", "111111111", "111011111",
                                        "111111111", "111111111", "111111110", "111111111"};
    Assembled s = assemble(mask, 2, 2.667e-5f, 3.333e-6f);
    BandSystem& b = *s.band;
    // The expected table has 28 values per solution, so another knot count must stop the test
    // before it is indexed.
    ASSERT_EQ(b.knots, 28);
    ASSERT_EQ(b.width, 9);
    for (int32_t i = 1; i <= b.knots; ++i) {
        // Right-hand sides go in the columns after the band, here 10 and 11, and the solver
        // replaces them with the solutions.
        b.at(i, b.width + 1) = static_cast<float>(1e-6 * (1 + 0.37 * (i - 1)));
        b.at(i, b.width + 2) = static_cast<float>(-2e-7 * (1 + 0.11 * (i - 1) * (i - 1)));
    }
    ASSERT_TRUE(solve(b));
    // These are the bit patterns of the floats, so a difference in the last bit fails, which a
    // tolerance would let pass.
    const uint32_t expected[2][28] = {
        {0x3d839f98, 0x3d9ce12a, 0x3e88e8e3, 0x3e723c17, 0x3e0cf112, 0x3ec6ff42, 0x3f0bc344,
         0x3ee497ea, 0x3e5d9a80, 0x3f1e2921, 0x3f52e32d, 0x3f1f2d17, 0x3ecfd36e, 0x3f6c411b,
         0x3f769700, 0x3f2cbe75, 0x3f17d423, 0x3f4e6d6a, 0x3f5e1021, 0x3f85a681, 0x3f955fe8,
         0x3f834275, 0x3f1f3a28, 0x3f55d371, 0x3f71014f, 0x3f81ffb4, 0x3f8406bf, 0x3f50a1fc},
        {0xbc656339, 0xbc7166bc, 0xbde49b71, 0xbdbf3bd3, 0xbd18be57, 0xbe4a027a, 0xbe92ce65,
         0xbe6ae9c1, 0xbdd51488, 0xbecf210c, 0xbf0cf603, 0xbed1dae3, 0xbea0265e, 0xbf4dc8ce,
         0xbf4dd1b1, 0xbf0cdfbf, 0xbf1167fd, 0xbf5203a3, 0xbf6f42ca, 0xbf918e70, 0xbfa2237a,
         0xbf8bfd40, 0xbf334f48, 0xbf762b96, 0xbf8f4851, 0xbf9ee790, 0xbfa52e4d, 0xbf885546},
    };
    for (int32_t r = 1; r <= 2; ++r)
        for (int32_t i = 1; i <= b.knots; ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(b.at(i, b.width + r)), expected[r - 1][i - 1])
                << "solution " << r << " knot " << i;
}

// An irregular basin: a coast, an island, an inlet and obstacles. The solution
// must satisfy the assembled system to the accuracy of 32-bit reals.
TEST(BandSolution, SatisfiesTheAssembledSystem) {
    std::vector<std::string> mask(30, std::string(45, '1'));
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 45; ++j) {
            // The left shore moves with the row: row 3 is dry for j < 2 + 9 % 7 = 4. The right one
            // does too: row 4 is dry for j > 36.
            const bool coast = j < 2 + (i * i) % 7 || j > 40 - (i % 5);
            // A disc around row 15, column 22, with a radius of about 4.5 cells.
            const bool island = (i - 15) * (i - 15) + (j - 22) * (j - 22) < 20;
            const bool inlet = i > 24 && j > 10 && j < 14;
            if (coast || island || inlet) mask[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = '0';
        }
    // Two single dry cells serve as obstacles.
    mask[5][20] = mask[9][30] = '0';
    const float cc = 2.667e-5f, cn = 3.333e-6f;
    Assembled s = assemble(mask, 2, cc, cn);
    BandSystem& b = *s.band;
    ASSERT_GT(b.knots, 500);
    ASSERT_LE(b.size, bandsolve::band_store_size);
    std::vector<double> rhs[2];
    for (int32_t i = 1; i <= b.knots; ++i) {
        b.at(i, b.width + 1) = static_cast<float>(1e-6 * std::sin(0.1 * i));
        b.at(i, b.width + 2) = static_cast<float>(-3e-7 + 1e-9 * (i % 17));
        // Read back after the store, so the residual is taken against the rounded values the
        // solver really gets.
        rhs[0].push_back(b.at(i, b.width + 1));
        rhs[1].push_back(b.at(i, b.width + 2));
    }
    // The reduction overwrites the band, so the matrix must be copied before solving.
    const std::unique_ptr<BandSystem> matrix = std::make_unique<BandSystem>(b);
    ASSERT_TRUE(solve(b));

    for (int32_t r = 0; r < 2; ++r) {
        std::vector<double> residual(rhs[r]), scale(rhs[r].size(), 0.0);
        auto x = [&](int32_t i) { return static_cast<double>(b.at(i, b.width + 1 + r)); };
        for (int32_t i = 1; i <= b.knots; ++i)
            for (int32_t k = 1; k <= b.width && i + k - 1 <= b.knots; ++k) {
                const int32_t j = i + k - 1;
                // Each stored entry off the diagonal stands for two of the symmetric matrix. For i
                // = 10, k = 3 it is j = 12: a * x(12) counts in row 10 and a * x(10) in row 12.
                // The diagonal must count once, hence the test on j.
                const double a = matrix->at(i, k);
                residual[i - 1] -= a * x(j);
                // The sum of magnitudes gives the size of the terms in a row, so a row whose terms
                // cancel is not judged by its small result.
                scale[i - 1] += std::abs(a * x(j));
                if (j != i) {
                    residual[j - 1] -= a * x(i);
                    scale[j - 1] += std::abs(a * x(i));
                }
            }
        double worst = 0.0;
        for (std::size_t i = 0; i < residual.size(); ++i)
            worst = std::max(worst, std::abs(residual[i]) / (scale[i] + std::abs(rhs[r][i])));
        // The limit is about 84 times 1.2e-7, the relative step of a 32-bit real.
        EXPECT_LT(worst, 1e-5) << "solution " << r + 1;
    }
}

// The reduction and back substitution as the plain loops of their rule, each
// update in double and rounded when stored.
void solve_plainly(BandSystem& b) {
    const int32_t w = b.width;
    for (int32_t i = 1; i <= b.knots; ++i) {
        const double p = b.at(i, 1);
        // Row i stays unchanged while it is the pivot row, since k starts at 2 and j is therefore
        // below it. The second bound cuts the band off at the last knot.
        for (int32_t k = 2; k <= w && i + k - 1 <= b.knots; ++k) {
            if (b.at(i, k) == 0.0f) continue;
            const double c = b.at(i, k);
            const int32_t j = i + k - 1;
            // Column m of row j and column k + m - 1 of row i belong to the same knot. With w = 5
            // and k = 3, columns 3-5 of row i go into columns 1-3 of row j. The product is formed
            // before the division; dividing first could round differently and change bits.
            for (int32_t m = 1; m <= w - k + 1; ++m) b.at(j, m) = static_cast<float>(b.at(j, m) - c * b.at(i, k + m - 1) / p);
            for (int32_t r = 1; r <= b.rhs; ++r) b.at(j, w + r) = static_cast<float>(b.at(j, w + r) - c * b.at(i, w + r) / p);
        }
    }
    // Runs from the last knot up, because each knot needs the finished solutions of the later
    // ones, which already stand in columns w + r.
    for (int32_t j = b.knots; j >= 1; --j)
        for (int32_t r = 1; r <= b.rhs; ++r) {
            for (int32_t k = 2; k <= w && j + k - 1 <= b.knots; ++k)
                b.at(j, w + r) = static_cast<float>(b.at(j, w + r) - static_cast<double>(b.at(j, k)) * b.at(j + k - 1, w + r));
            // The reduction leaves row j undivided, so its pivot is applied here, after the later
            // knots have been subtracted.
            b.at(j, w + r) = static_cast<float>(static_cast<double>(b.at(j, w + r)) / b.at(j, 1));
        }
}

// Dense bands of every width up to 41 (every remainder of the vector
// lanes), with exact zeros scattered in, for 1 to 3 right-hand sides: the
// solver leaves every entry of the store bit for bit as the plain loops do.
TEST(BandSolution, SameBitsAsThePlainLoops) {
    // A fixed seed makes every run test the same bands.
    uint32_t seed = 12345;
    auto uniform = [&seed] {
        // The unsigned product wraps modulo 2^32. The upper 24 bits over 2^24 give a value from 0
        // up to but not including 1, exact in a double.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / (1 << 24);
    };
    for (int32_t w = 1; w <= 41; ++w)
        for (int32_t nr = 1; nr <= 3; ++nr) {
            auto b = std::make_unique<BandSystem>();
            b->knots = 60;
            // The sizes are set by hand, without a mesh; w = 41 and nr = 3 give rows of 44 and 44
            // * 60 = 2640 entries.
            b->width = w;
            b->rhs = nr;
            b->row_length = w + nr;
            b->size = b->row_length * b->knots;
            // Entries past the last knot are not set below but are compared at the end, so they
            // need a known value.
            b->a.fill(0.0f);
            for (int32_t i = 1; i <= b->knots; ++i) {
                // A row has at most 2 * (w - 1) other entries of magnitude up to 0.5, together
                // less than w. The diagonal of at least 4w outweighs them, which keeps the pivots
                // well away from 0.
                b->at(i, 1) = static_cast<float>(4 * w + uniform());
                // About one entry in five becomes an exact zero, to exercise the skip for zero
                // coefficients.
                for (int32_t k = 2; k <= w && i + k - 1 <= b->knots; ++k)
                    b->at(i, k) = uniform() < 0.2 ? 0.0f : static_cast<float>(uniform() - 0.5);
                for (int32_t r = 1; r <= nr; ++r) b->at(i, w + r) = static_cast<float>(uniform() * 1e-3);
            }
            // Copied before solving, so both solvers start from the same bits.
            auto plain = std::make_unique<BandSystem>(*b);
            ASSERT_TRUE(solve(*b));
            solve_plainly(*plain);
            // Covers the reduced matrix as well as the solutions, so a wrong intermediate value
            // shows even where the solution happens to agree.
            for (int32_t e = 0; e < b->size; ++e)
                ASSERT_EQ(std::bit_cast<uint32_t>(b->a[static_cast<std::size_t>(e)]),
                          std::bit_cast<uint32_t>(plain->a[static_cast<std::size_t>(e)]))
                    << "W " << w << " NR " << nr << " entry " << e;
        }
}

}  // namespace
