/*
 * Builds the text inputs that the currentfield tests feed to an in-process run and parses the
 * velocity grids it leaves. The builders assemble rows of text and end them through crlf;
 * grid_rows and solution_file both lay out their numbers with e10_lines. write_inputs combines
 * them into one set whose sizes all follow from the mask. Files must be written before run, which
 * replaces the inherited results.
 */
#include "tests/currentfield/fixtures.hpp"

#include <gtest/gtest.h>

#include "common/field_write.hpp"
#include "common/runtime.hpp"
#include "currentfield/currentfield.hpp"

namespace currentfield_test {

using suite_test::crlf;

std::string mask_file(const Rows& rows) {
    Rows lines{std::to_string(rows.size()) + " " + std::to_string(rows.empty() ? 0 : rows[0].size()) +
                   " 1.0 1.0",
               "0"};
    lines.insert(lines.end(), rows.begin(), rows.end());
    return crlf(lines);
}

std::string e10_lines(const std::vector<float>& values) {
    Rows lines;
    for (std::size_t k = 0; k < values.size(); ++k) {
        // A line is opened before its first value, so back() has one to append to; 12 values give
        // lines of 10 and 2.
        if (k % 10 == 0) lines.emplace_back();
        lines.back() += rec::format_e(values[k], 10, 4);
    }
    return crlf(lines);
}

std::string grid_rows(int m, int n, const Field& f) {
    std::string s;
    for (int i = 1; i <= m; ++i) {
        std::vector<float> row;
        for (int j = 1; j <= n; ++j) row.push_back(f(i, j));
        // Each mesh row starts on a new line, even when the previous one ended short of ten
        // values.
        s += e10_lines(row);
    }
    return s;
}

std::string solution_file(const std::vector<std::vector<float>>& solutions) {
    std::string s;
    const int count = static_cast<int>(solutions.size());
    for (int r = 1; r <= count; ++r) {
        // Header numbers continue after the count: two solutions get 3 and 4, right-aligned in 12
        // columns.
        const std::string number = std::to_string(count + r);
        s += crlf({std::string(12 - number.size(), ' ') + number});
        s += e10_lines(solutions[static_cast<std::size_t>(r - 1)]);
    }
    return s;
}

std::string params_file(int right_hand_sides) {
    const std::string nr = std::to_string(right_hand_sides);
    return crlf({std::string(4 - nr.size(), ' ') + nr, " .2667E-04 .3333E-05"});
}

int knot_count(const Rows& mask) {
    const int m = static_cast<int>(mask.size()), n = static_cast<int>(mask[0].size());
    auto water = [&](int i, int j) { return mask[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] != '0'; };
    int knots = 0;
    // Skipping the border keeps i + a and j + b inside the mask. An all-water 5 x 6 mask gives 3 *
    // 4 = 12 knots.
    for (int i = 1; i < m - 1; ++i)
        for (int j = 1; j < n - 1; ++j) {
            bool all = true;
            for (int a = -1; a <= 1; ++a)
                for (int b = -1; b <= 1; ++b) all = all && water(i + a, j + b);
            knots += all ? 1 : 0;
        }
    return knots;
}

VelocityGrid read_velocity_grid(const std::string& bytes, int m, int n) {
    VelocityGrid g;
    g.m = m;
    g.n = n;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        g.lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    // Rounded up: n = 12 needs 2 lines per block, so a mesh row takes 4, two of U and then two of
    // V.
    const int per_block = (n + 9) / 10;
    EXPECT_EQ(g.lines.size(), static_cast<std::size_t>(2 * m * per_block));
    std::size_t line = 0;
    for (int i = 1; i <= m && line < g.lines.size(); ++i) {
        for (std::vector<float>* block : {&g.u, &g.v}) {
            for (int first = 0; first < n && line < g.lines.size(); first += 10, ++line) {
                const int count = std::min(10, n - first);
                const std::string& text = g.lines[line];
                EXPECT_EQ(text.size(), static_cast<std::size_t>(8 * count)) << "line " << line + 1;
                for (int k = 0; k < count && 8 * k + 8 <= static_cast<int>(text.size()); ++k)
                    block->push_back(std::stof(text.substr(static_cast<std::size_t>(8 * k), 8)));
            }
        }
    }
    // The expectations above do not stop the function, so a short file is padded with zeros to
    // keep U() and V() in range.
    g.u.resize(static_cast<std::size_t>(m * n));
    g.v.resize(static_cast<std::size_t>(m * n));
    return g;
}

void ProgramRun::write_inputs(const Rows& mask, const Field& base) const {
    const int m = static_cast<int>(mask.size()), n = static_cast<int>(mask[0].size());
    const std::vector<float> zeros(static_cast<std::size_t>(knot_count(mask)), 0.0f);
    write("PARAMS.AUX", params_file(2));
    write("ADJUST.AUX", mask_file(mask));
    write("TEMEL2.AUX", crlf({"0"}) + grid_rows(m, n, base));
    write("RJESE.AUX", solution_file({zeros, zeros}));
}

void ProgramRun::run() {
    // The cast assigns only the base part, the results; dir keeps its directory and files.
    static_cast<suite_test::InProcessRun&>(*this) = suite_test::run_in_process(dir.path(), currentfield_main);
}

}  // namespace currentfield_test
