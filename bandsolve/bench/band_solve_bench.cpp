// Two systems at the capacities: half bandwidth 200 (the row buffer), two
// right-hand sides and 569 knots, 114938 of the 115000 band store entries,
// on five rows of 200 columns whose last row is dry from column 176; and
// 2500 knots, half bandwidth 45 (LAPACK's 44 off the diagonal), one
// right-hand side and all 115000 entries, on 61 rows of 45 columns whose
// last row is wet in its first 8.
//
// BM_BandSolve times reduce_band and back_substitute, BM_LapackBandCholesky
// spbtrf and spbtrs on the same matrix, BM_WholeRun a bandsolve run in this
// process on the files of that mesh. Then bandsolve and the LAPACK spbsv
// program run as processes on the 2500-knot files, console on a pipe, in
// turn. The ratios are printed last.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

const char* const cc_text = ".2667E-04";
const char* const cn_text = ".3333E-05";

struct System {
    int32_t rows, columns, wet_in_last_row, nr;
};
const System wide_band{5, 200, 175, 2};
const System many_knots{61, 45, 8, 1};

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The value of right-hand side R at knot I.
float rhs_value(int32_t r, int32_t i) { return r == 1 ? 1e-6f * std::sin(0.05f * i) : -2e-7f; }

// PARAMS.AUX and ADJUST.AUX of system S in DIR.
void write_mesh_inputs(const fs::path& dir, const System& s) {
    write_file(dir / "PARAMS.AUX", "   " + std::to_string(s.nr) + "\r\n " + cc_text + " " + cn_text + "\r\n");
    std::string mask = std::to_string(s.rows) + " " + std::to_string(s.columns) + " 100.0 100.0\r\n0\r\n";
    for (int32_t i = 1; i <= s.rows; ++i) {
        std::string row(static_cast<std::size_t>(s.columns), '1');
        if (i == s.rows) row.replace(s.wet_in_last_row, row.npos, row.size() - s.wet_in_last_row, '0');
        for (std::size_t k = 0; k < row.size(); k += 80) mask += row.substr(k, 80) + "\r\n";
    }
    write_file(dir / "ADJUST.AUX", mask);
}

// DESNA.AUX of system S with KNOTS knots in DIR.
void write_right_hand_sides(const fs::path& dir, const System& s, int32_t knots) {
    std::string desna;
    for (int32_t r = 1; r <= s.nr; ++r) {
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
    const fs::path dir;
    std::unique_ptr<bandsolve::BandSystem> assembled = std::make_unique<bandsolve::BandSystem>();
    std::vector<float> lower_band;  // LAPACK's lower band storage, leading dimension W
    std::vector<float> rhs;         // K x NR, column-major

    Problem(const System& s, const std::string& name)
        : dir(fs::temp_directory_path() / ("bandsolve-bench-" + name + "-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        write_mesh_inputs(dir, s);
        auto mesh = std::make_unique<mesh::KnotArray>();
        Scratch scratch(dir);
        rec::run_program(scratch.services, [&](rec::Runtime& rt) {
            mesh::read_mesh(rt, mesh::MaskHeader::bandsolve, *mesh);
            return 0;
        });
        write_right_hand_sides(dir, s, mesh->knots);
        bandsolve::BandSystem& b = *assembled;
        bandsolve::size_band(*mesh, s.nr, b);
        bandsolve::assemble_band(*mesh, std::stof(cc_text), std::stof(cn_text), b);
        for (int32_t r = 1; r <= s.nr; ++r)
            for (int32_t i = 1; i <= b.knots; ++i) b.at(i, b.width + r) = rhs_value(r, i);
        // Row j of the upper band is column j of the lower band.
        lower_band.assign(static_cast<std::size_t>(b.width) * b.knots, 0.0f);
        for (int32_t j = 1; j <= b.knots; ++j)
            for (int32_t m = 1; m <= b.width; ++m)
                lower_band[static_cast<std::size_t>(j - 1) * b.width + m - 1] = b.at(j, m);
        for (int32_t r = 1; r <= s.nr; ++r)
            for (int32_t i = 1; i <= b.knots; ++i) rhs.push_back(b.at(i, b.width + r));
    }
    ~Problem() { fs::remove_all(dir); }
};

Problem& problem(const System& s) {
    static Problem wide(wide_band, "wide"), many(many_knots, "many");
    return &s == &wide_band ? wide : many;
}

void BM_BandSolve(benchmark::State& state, const System& s) {
    const Problem& p = problem(s);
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

void BM_LapackBandCholesky(benchmark::State& state, const System& s) {
    const Problem& p = problem(s);
    const int n = p.assembled->knots, kd = p.assembled->width - 1, ldab = p.assembled->width, nrhs = s.nr;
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
    for (int32_t r = 1; r <= s.nr; ++r)
        for (int32_t i = 1; i <= n; ++i) {
            const double ours = band->at(i, band->width + r), theirs = b[static_cast<std::size_t>((r - 1) * n + i - 1)];
            worst = std::max(worst, std::abs(ours - theirs) / std::max(std::abs(theirs), 1e-30));
        }
    state.counters["max_rel_difference"] = worst;
}

void BM_WholeRun(benchmark::State& state, const System& s) {
    const Problem& p = problem(s);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(p.dir / "RJESE.AUX");
        Scratch s(p.dir);
        state.ResumeTiming();
        rec::run_program(s.services, bandsolve_main);
    }
    if (!fs::exists(p.dir / "RJESE.AUX")) state.SkipWithError("no solution file");
}

BENCHMARK_CAPTURE(BM_BandSolve, wide_band, wide_band)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LapackBandCholesky, wide_band, wide_band)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandSolve, many_knots, many_knots)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LapackBandCholesky, many_knots, many_knots)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeRun, many_knots, many_knots)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Seconds of one run of PROGRAM in DIR, standard input empty, standard
// output a pipe read to its end, as a driver reading the console would.
double process_seconds(const char* program, const fs::path& dir) {
    fs::remove(dir / "RJESE.AUX");
    int out[2];
    if (::pipe(out) != 0) std::abort();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::FILE* none = std::freopen("/dev/null", "r", stdin);
        if (!none || ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[65536];
    while (::read(out[0], buffer, sizeof buffer) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(dir / "RJESE.AUX")) {
        std::fprintf(stderr, "%s failed\n", program);
        std::exit(1);
    }
    return seconds;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// bandsolve and the LAPACK program on the 2500-knot files, run in turn.
void compare_processes(int rounds) {
    const Problem& p = problem(many_knots);
    std::vector<double> ours, theirs;
    for (int k = 0; k < rounds; ++k) {
        ours.push_back(process_seconds(BANDSOLVE_PROGRAM, p.dir));
        theirs.push_back(process_seconds(LAPACK_PROGRAM, p.dir));
    }
    std::printf("whole process, median of %d runs in turn: bandsolve %.2f ms, LAPACK spbsv program %.2f ms\n", rounds,
                1e3 * median(ours), 1e3 * median(theirs));
    std::printf("bandsolve process / LAPACK spbsv process, 2500 knots: %.2f\n", median(ours) / median(theirs));
}

void print_ratio(const RatioReporter& reporter, const char* what, const std::string& ours, const std::string& lapack) {
    const auto a = reporter.times.find(ours), b = reporter.times.find(lapack);
    if (a != reporter.times.end() && b != reporter.times.end()) std::printf("%s: %.2f\n", what, a->second / b->second);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    compare_processes(40);
    print_ratio(reporter, "bandsolve solve / LAPACK spbtrf+spbtrs, half bandwidth 200",
                "BM_BandSolve/wide_band", "BM_LapackBandCholesky/wide_band");
    print_ratio(reporter, "bandsolve solve / LAPACK spbtrf+spbtrs, 2500 knots", "BM_BandSolve/many_knots",
                "BM_LapackBandCholesky/many_knots");
    benchmark::Shutdown();
    return 0;
}
