// Input files, in-process runs and velocity grid readers for the currentfield tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/in_process.hpp"
#include "tests/support/test_support.hpp"

namespace currentfield_test {

using Rows = std::vector<std::string>;  // mask rows, one digit per node
using Field = std::function<float(int, int)>;

// ADJUST.AUX: "M N 1.0 1.0", the integer line, then the rows as given.
std::string mask_file(const Rows& rows);
// One row or list of values in (10E10.4), ten to a line.
std::string e10_lines(const std::vector<float>& values);
// TEMEL2.AUX or a depth grid body: every row I = 1..M of F(I, J), J = 1..N.
std::string grid_rows(int m, int n, const Field& f);
// RJESE.AUX: one header and K values for each solution.
std::string solution_file(const std::vector<std::vector<float>>& solutions);
// PARAMS.AUX with NR right-hand sides.
std::string params_file(int right_hand_sides);

// The knots of a mask without obstacles: interior nodes whose 3x3 block is all water.
int knot_count(const Rows& mask);

// A velocity grid file read back: U and V of every node, and the lines of each block.
struct VelocityGrid {
    int m = 0, n = 0;
    std::vector<float> u, v;  // row-major, 0-based
    std::vector<std::string> lines;
    float U(int i, int j) const { return u[static_cast<std::size_t>((i - 1) * n + j - 1)]; }
    float V(int i, int j) const { return v[static_cast<std::size_t>((i - 1) * n + j - 1)]; }
};
// Parses BYTES as an M x N velocity grid; fails the test on a malformed layout.
VelocityGrid read_velocity_grid(const std::string& bytes, int m, int n);

// One in-process run of currentfield in a fresh directory.
class ProgramRun : public suite_test::InProcessRun {
public:
    suite_test::TempDir dir;

    void write(const std::string& name, const std::string& bytes) const { dir.write(name, bytes); }
    // PARAMS.AUX (2), ADJUST.AUX, TEMEL2.AUX holding BASE, and two solutions of zeros.
    void write_inputs(const Rows& mask, const Field& base) const;
    void run();
    VelocityGrid grid(const std::string& name, int m, int n) const {
        return read_velocity_grid(dir.read(name), m, n);
    }
};

}  // namespace currentfield_test
