// The largest system the capacities allow: half bandwidth 200 (the row
// buffer), two right-hand sides and 569 knots, 114938 of the 115000 band
// store entries. The mesh is five rows of 200 columns whose last row is dry
// from column 176.
//
// BM_BandSolve times reduce_band and back_substitute, BM_LapackBandCholesky
// spbtrf and spbtrs on the same matrix, BM_WholeRun a bandsolve run on the
// files of that mesh. The ratio of the first two is printed last.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bandsolve/band_system.hpp"
#include "bandsolve/bandsolve.hpp"
#include "common/field_write.hpp"
#include "common/runtime.hpp"
#include "host/services.hpp"

extern "C" {
void spbtrf_(const char* uplo, const int* n, const int* kd, float* ab, const int* ldab, int* info, std::size_t);
void spbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const float* ab, const int* ldab,
             float* b, const int* ldb, int* info, std::size_t);
}

namespace {

namespace fs = std::filesystem;

constexpr int32_t rows = 5, columns = 200, dry_from = 176, nr = 2;
const char* const cc_text = ".2667E-04";
const char* const cn_text = ".3333E-05";

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The value of right-hand side R at knot I.
float rhs_value(int32_t r, int32_t i) { return r == 1 ? 1e-6f * std::sin(0.05f * i) : -2e-7f; }

// PARAMS.AUX, ADJUST.AUX and DESNA.AUX of the mesh in DIR.
void write_inputs(const fs::path& dir, int32_t knots) {
    write_file(dir / "PARAMS.AUX", "   2\r\n " + std::string(cc_text) + " " + cn_text + "\r\n");
    std::string mask = std::to_string(rows) + " " + std::to_string(columns) + " 100.0 100.0\r\n0\r\n";
    for (int32_t i = 1; i <= rows; ++i) {
        std::string row(columns, '1');
        if (i == rows) row.replace(dry_from - 1, columns - dry_from + 1, columns - dry_from + 1, '0');
        mask += row.substr(0, 80) + "\r\n" + row.substr(80, 80) + "\r\n" + row.substr(160) + "\r\n";
    }
    write_file(dir / "ADJUST.AUX", mask);
    std::string desna;
    for (int32_t r = 1; r <= nr; ++r) {
        desna += "   " + std::to_string(r - 1) + "\r\n";
        for (int32_t i = 1; i <= knots; ++i) {
            desna += rec::format_e(rhs_value(r, i), 10, 4);
            if (i % 10 == 0 || i == knots) desna += "\r\n";
        }
    }
    write_file(dir / "DESNA.AUX", desna);
}

struct Scratch {
    host::ScriptedConsole io;
    host::DosDir files;
    host::TextScreen screen;
    host::Keyboard keyboard{io};
    host::Services services{io, files, screen, keyboard, {}, [](std::string_view) {}};
    explicit Scratch(const fs::path& dir) : files(dir) {}
};

// The benchmark's directory, the assembled system and its LAPACK form.
struct Problem {
    fs::path dir = fs::temp_directory_path() / ("bandsolve-bench-" + std::to_string(::getpid()));
    std::unique_ptr<bandsolve::BandSystem> assembled = std::make_unique<bandsolve::BandSystem>();
    std::vector<float> lower_band;  // LAPACK's lower band storage, leading dimension W
    std::vector<float> rhs;         // K x NR, column-major

    Problem() {
        fs::create_directories(dir);
        write_inputs(dir, 569);
        auto mesh = std::make_unique<mesh::KnotArray>();
        Scratch s(dir);
        rec::run_program(s.services, [&](rec::Runtime& rt) {
            mesh::read_mesh(rt, mesh::MaskHeader::bandsolve, *mesh);
            return 0;
        });
        bandsolve::BandSystem& b = *assembled;
        bandsolve::size_band(*mesh, nr, b);
        bandsolve::assemble_band(*mesh, std::stof(cc_text), std::stof(cn_text), b);
        for (int32_t r = 1; r <= nr; ++r)
            for (int32_t i = 1; i <= b.knots; ++i) b.at(i, b.width + r) = rhs_value(r, i);
        // Row j of the upper band is column j of the lower band.
        lower_band.assign(static_cast<std::size_t>(b.width) * b.knots, 0.0f);
        for (int32_t j = 1; j <= b.knots; ++j)
            for (int32_t m = 1; m <= b.width; ++m)
                lower_band[static_cast<std::size_t>(j - 1) * b.width + m - 1] = b.at(j, m);
        for (int32_t r = 1; r <= nr; ++r)
            for (int32_t i = 1; i <= b.knots; ++i) rhs.push_back(b.at(i, b.width + r));
    }
    ~Problem() { fs::remove_all(dir); }
};

Problem& problem() {
    static Problem p;
    return p;
}

void BM_BandSolve(benchmark::State& state) {
    const Problem& p = problem();
    auto band = std::make_unique<bandsolve::BandSystem>();
    host::ScriptedConsole io;
    rec::Console con(io);
    for (auto _ : state) {
        state.PauseTiming();
        *band = *p.assembled;
        io.out.clear();
        state.ResumeTiming();
        bandsolve::reduce_band(con, *band);
        bandsolve::back_substitute(con, *band);
        benchmark::DoNotOptimize(band->a.data());
    }
    state.counters["knots"] = band->knots;
    state.counters["half_bandwidth"] = band->width;
    state.counters["entries"] = band->size;
}

void BM_LapackBandCholesky(benchmark::State& state) {
    const Problem& p = problem();
    const int n = p.assembled->knots, kd = p.assembled->width - 1, ldab = p.assembled->width, nrhs = nr;
    std::vector<float> ab, b;
    int info = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ab = p.lower_band;
        b = p.rhs;
        state.ResumeTiming();
        spbtrf_("L", &n, &kd, ab.data(), &ldab, &info, 1);
        spbtrs_("L", &n, &kd, &nrhs, ab.data(), &ldab, b.data(), &n, &info, 1);
        benchmark::DoNotOptimize(b.data());
    }
    if (info != 0) state.SkipWithError("LAPACK failed");
    // How far LAPACK's solution lies from bandsolve's.
    auto band = std::make_unique<bandsolve::BandSystem>(*p.assembled);
    host::ScriptedConsole io;
    rec::Console con(io);
    bandsolve::reduce_band(con, *band);
    bandsolve::back_substitute(con, *band);
    double worst = 0.0;
    for (int32_t r = 1; r <= nr; ++r)
        for (int32_t i = 1; i <= n; ++i) {
            const double ours = band->at(i, band->width + r), theirs = b[static_cast<std::size_t>((r - 1) * n + i - 1)];
            worst = std::max(worst, std::abs(ours - theirs) / std::max(std::abs(theirs), 1e-30));
        }
    state.counters["max_rel_difference"] = worst;
}

void BM_WholeRun(benchmark::State& state) {
    const Problem& p = problem();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(p.dir / "RJESE.AUX");
        Scratch s(p.dir);
        state.ResumeTiming();
        rec::run_program(s.services, bandsolve_main);
    }
    if (!fs::exists(p.dir / "RJESE.AUX")) state.SkipWithError("no solution file");
}

BENCHMARK(BM_BandSolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LapackBandCholesky)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_BandSolve"), lapack = reporter.times.find("BM_LapackBandCholesky");
    if (ours != reporter.times.end() && lapack != reporter.times.end())
        std::printf("bandsolve solve / LAPACK spbtrf+spbtrs: %.2f\n", ours->second / lapack->second);
    benchmark::Shutdown();
    return 0;
}
