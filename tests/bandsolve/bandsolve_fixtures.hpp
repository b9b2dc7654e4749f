// Input files of bandsolve and the console lines it shows, written out by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/mesh/mesh_fixtures.hpp"

namespace bandsolve_test {

inline std::string right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
inline std::string right(int64_t value, std::size_t width) { return right(std::to_string(value), width); }
// A count in I6: asterisks when it needs more than six columns.
inline std::string i6(int64_t value) {
    const std::string digits = std::to_string(value);
    return digits.size() > 6 ? std::string(6, '*') : right(digits, 6);
}

// PARAMS.AUX: NR in (10I4), then Cc and Cn in two E10.4 fields.
inline std::string params(int32_t nr, const std::string& cc = ".2667E-04", const std::string& cn = ".3333E-05") {
    return right(nr, 4) + "\r\n" + right(cc, 10) + right(cn, 10) + "\r\n";
}

// DESNA.AUX: per block the id in I4, then its E10.4 values ten to a line.
inline std::string desna(const std::vector<std::vector<std::string>>& blocks) {
    std::string file;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        file += right(static_cast<int64_t>(b), 4) + "\r\n";
        for (std::size_t v = 0; v < blocks[b].size(); ++v) {
            file += right(blocks[b][v], 10);
            if (v % 10 == 9 || v + 1 == blocks[b].size()) file += "\r\n";
        }
    }
    return file;
}

// The capacity report as shown at the start of a run, with its two empty lines.
inline std::string report_shown(int64_t knots, int64_t entries) {
    return std::string(30, ' ') + "occupied   available" + std::string(19, ' ') + "\r\n" +
           std::string(69, ' ') + "\r\n" +
           "number of knots:" + std::string(15, ' ') + i6(knots) + std::string(8, ' ') + "1500" +
           std::string(20, ' ') + "\r\n" +
           "entries of stifness matrix:" + std::string(4, ' ') + i6(entries) + std::string(6, ' ') +
           "115000" + std::string(20, ' ') + "\r\n\r\n";
}

// The solution's console lines for K knots after the report, up to the end of the run.
inline std::string solving_shown(int32_t knots) {
    std::string out = "\r\n\r\n\r\n\r\n    SOLVING THE SYSTEM:\r\n\r\n";
    for (int32_t i = 1; i <= knots; ++i) out += "\r     forward reduction: " + right(i, 5);
    out += "\r\n\r\n";
    for (int32_t n = 2; n <= knots; ++n) out += "\r backward substitution: " + right(n, 5);
    return out + "\r\n";
}

// The worked example: 4 x 5, all water, six knots, half bandwidth 5.
const std::vector<std::string> worked_rhs{".1000E-05", ".2000E-05", "-.1500E-05", ".3000E-05", ".2500E-06", "-.1000E-05"};
const std::string worked_solution = "           2\r\n .7196E-01 .9774E-01-.4231E-01 .1386E+00 .3941E-01-.2564E-01\r\n";

}  // namespace bandsolve_test
