// Mesh mask files for the tests, written in the layout all three programs read alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mesh/mesh.hpp"
#include "tests/support/in_process.hpp"
#include "tests/support/test_support.hpp"

namespace mesh_test {

// Line 1 "M N" and two reals, line 2 an integer, then each row in lines of 80 digits.
inline std::string mask_file(const std::vector<std::string>& rows, int32_t n) {
    std::vector<std::string> lines{std::to_string(rows.size()) + " " + std::to_string(n) + " 100.0 250.5", "7"};
    for (const std::string& row : rows) {
        std::size_t at = 0;
        do {
            lines.push_back(row.substr(at, 80));
            at += 80;
        } while (at < row.size());
    }
    return suite_test::crlf(lines);
}

inline std::string all_water(int32_t m, int32_t n) {
    return mask_file(std::vector<std::string>(static_cast<std::size_t>(m), std::string(static_cast<std::size_t>(n), '1')), n);
}

struct MeshRead {
    mesh::MeshStatus status = mesh::MeshStatus::ok;
    mesh::KnotArray array;
    suite_test::InProcessRun run;
};

// read_mesh in DIR the way HEADER says.
inline MeshRead read_in(const suite_test::TempDir& dir, mesh::MaskHeader header) {
    MeshRead r;
    r.run = suite_test::run_in_process(dir.path(), [&](rec::Runtime& rt) {
        r.status = mesh::read_mesh(rt, header, r.array);
        return 0;
    });
    return r;
}

// The knot numbers of field 1, one text per row: '.' for 0, digits for 1..9, '*' above.
inline std::vector<std::string> knot_grid(const mesh::KnotArray& a) {
    std::vector<std::string> grid;
    for (int32_t i = 1; i <= a.dims.m; ++i) {
        std::string row;
        for (int32_t j = 1; j <= a.dims.n; ++j) {
            const int32_t k = a.knot(i, j);
            row += k == 0 ? '.' : k <= 9 ? static_cast<char>('0' + k) : '*';
        }
        grid.push_back(row);
    }
    return grid;
}

}  // namespace mesh_test
