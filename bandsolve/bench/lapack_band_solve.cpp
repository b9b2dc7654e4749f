// The yardstick of the whole-process benchmark: a small program that reads
// the files bandsolve reads with plain C input, numbers the knots and
// assembles the matrix with bandsolve's own routines, solves with LAPACK's
// banded Cholesky spbsv and writes RJESE.AUX with printf. It shows nothing
// on the console and ends with 1 on any fault of its input.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bandsolve/band_system.hpp"

extern "C" void spbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, float* ab, const int* ldab,
                       float* b, const int* ldb, int* info, std::size_t);

namespace {

struct Input {
    std::FILE* file;
    explicit Input(const char* name) : file(std::fopen(name, "rb")) {}
    ~Input() {
        if (file) std::fclose(file);
    }
    bool line(char (&text)[256]) { return file && std::fgets(text, sizeof text, file); }
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "lapack_band_solve: %s\n", what);
    std::exit(1);
}

// Ten-column field K (from 0) of LINE, 0 when blank.
float field(const char* line, int k) {
    char text[11] = {};
    const std::size_t length = std::strlen(line);
    if (static_cast<std::size_t>(10 * k) < length) std::strncpy(text, line + 10 * k, 10);
    return std::strtof(text, nullptr);
}

void read_mesh(mesh::KnotArray& mesh) {
    Input in("ADJUST.AUX");
    char line[256];
    int m = 0, n = 0;
    if (!in.line(line) || std::sscanf(line, "%d %d", &m, &n) != 2 || m * n > mesh::max_nodes) fail("ADJUST.AUX");
    mesh.dims = {m, n, m * n};
    in.line(line);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            if ((j - 1) % 80 == 0 && !in.line(line)) fail("ADJUST.AUX rows");
            const char c = line[(j - 1) % 80];
            mesh.a[static_cast<std::size_t>(rec::node_index(mesh.dims, i, j))] = c >= '0' && c <= '9' ? c - '0' : 0;
        }
    Input obstacles("OPIER.AUX");
    int row, column;
    for (int k = 0; k < mesh::max_obstacles && obstacles.line(line) && std::sscanf(line, "%d %d", &row, &column) == 2; ++k) {
        const int node = (row - 1) * n + column;
        if (node >= 1 && node <= mesh::knot_array_size) mesh.a[static_cast<std::size_t>(node)] = 0;
    }
    mesh::number_knots(mesh);
}

// Right-hand side r of DESNA.AUX, knot after knot.
std::vector<float> read_right_hand_sides(int nr, int knots) {
    Input in("DESNA.AUX");
    char line[256];
    std::vector<float> b;
    for (int r = 0; r < nr; ++r) {
        if (!in.line(line)) fail("DESNA.AUX ends");
        for (int i = 0; i < knots; ++i) {
            if (i % 10 == 0 && !in.line(line)) fail("DESNA.AUX values");
            b.push_back(field(line, i % 10));
        }
    }
    return b;
}

// An E10.4 field: printf's d.ddde+x turned into .dddde+(x+1).
void put_e10_4(std::FILE* out, float v) {
    if (v == 0.0f) {
        std::fputs(" .0000E+00", out);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3E", std::abs(v));
    const int exponent = std::atoi(text + 6) + 1;
    std::fprintf(out, "%s.%c%c%c%cE%c%02d", v < 0 ? "-" : " ", text[0], text[2], text[3], text[4],
                 exponent < 0 ? '-' : '+', std::abs(exponent));
}

}  // namespace

int main() {
    char line[256];
    int nr = 0;
    float cc, cn;
    {
        Input params("PARAMS.AUX");
        if (!params.line(line) || std::sscanf(line, "%d", &nr) != 1 || !params.line(line)) fail("PARAMS.AUX");
        cc = field(line, 0);
        cn = field(line, 1);
    }
    auto mesh = std::make_unique<mesh::KnotArray>();
    read_mesh(*mesh);
    auto band = std::make_unique<bandsolve::BandSystem>();
    if (!bandsolve::size_band(*mesh, nr, *band) || band->size > bandsolve::band_store_size) fail("too large");
    bandsolve::assemble_band(*mesh, cc, cn, *band);
    const int n = band->knots, kd = band->width - 1, ldab = band->width;
    std::vector<float> b = read_right_hand_sides(nr, n);

    // Row j of the upper band is column j of LAPACK's lower band.
    std::vector<float> ab(static_cast<std::size_t>(ldab) * n);
    for (int j = 1; j <= n; ++j)
        for (int k = 1; k <= ldab; ++k) ab[static_cast<std::size_t>(j - 1) * ldab + k - 1] = band->at(j, k);
    int info = 0;
    spbsv_("L", &n, &kd, &nr, ab.data(), &ldab, b.data(), &n, &info, 1);
    if (info != 0) fail("spbsv");

    std::FILE* out = std::fopen("RJESE.AUX", "wbx");
    if (!out) fail("RJESE.AUX");
    for (int r = 0; r < nr; ++r) {
        std::fprintf(out, " %11d\r\n", nr + r + 1);
        for (int i = 0; i < n; ++i) {
            put_e10_4(out, b[static_cast<std::size_t>(r) * n + i]);
            if (i % 10 == 9 || i == n - 1) std::fputs("\r\n", out);
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
