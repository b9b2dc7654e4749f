// The model programs as processes: their standard handles closed, on a full
// disk or a pipe, a fifo as input, a long typed line, and the order of their
// console bytes around the programs they start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "currentfield/currentfield.hpp"
#include "tests/support/in_process.hpp"
#include "tests/support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using suite_test::TempDir;

// A program of the chain with its arguments and typed answers.
struct Step {
    const char* program;
    std::vector<std::string> args;
    std::string answers;
};

// The example chain; topoprep's legend file goes before windprep's set-up pass.
const Step chain[] = {
    {"topoprep", {}, "\ny\n"},
    {"windprep", {"0"}, "\n"},
    {"bandsolve", {}, ""},
    {"currentfield", {}, ""},
    {"windprep", {"1"}, "y\n1.5\n"},
};

void copy_example(const TempDir& dir) {
    for (const auto& f : fs::directory_iterator(EXAMPLE_BASIN_DIR)) fs::copy(f.path(), dir / f.path().filename().string());
}

// Every file of a directory and its bytes.
std::map<std::string, std::string> files_of(const TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(dir.path())) {
        std::string name = f.path().filename().string();
        files[name] = dir.read(name);
    }
    return files;
}

// The names of the files that only one of two directories holds, or that
// both hold with different bytes.
std::vector<std::string> files_differing(const TempDir& a, const TempDir& b) {
    std::map<std::string, std::string> in_a = files_of(a), in_b = files_of(b);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : in_a)
        if (!in_b.contains(name) || in_b[name] != bytes) names.push_back(name);
    for (const auto& [name, bytes] : in_b)
        if (!in_a.contains(name)) names.push_back(name);
    return names;
}

// Where standard output and error of a run go: a file opened for writing
// (such as /dev/full), nullptr for a closed handle, or for standard error
// "&1" for the same handle as standard output.
struct Handles {
    const char* out;
    const char* err;
};

// Runs PROGRAM in DIR with ANSWERS on a pipe as standard input; the
// directory is first on PATH. A run that hangs ends by SIGALRM after half a
// minute, so a fault shows as a failure and not as a stuck suite.
int run_with(const TempDir& dir, const Step& step, Handles handles) {
    int in[2];
    if (pipe(in) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        close(in[0]);
        close(in[1]);
        for (int fd : {1, 2}) {
            const char* target = fd == 1 ? handles.out : handles.err;
            close(fd);
            if (target && std::string_view(target) == "&1") {
                dup2(1, 2);
            } else if (target) {
                if (open(target, O_WRONLY | O_CREAT | O_TRUNC, 0644) != fd) _exit(126);
            }
        }
        if (chdir(dir.path().c_str()) != 0) _exit(126);
        const char* path = std::getenv("PATH");
        setenv("PATH", (dir.path().string() + ":" + (path ? path : "")).c_str(), 1);
        alarm(30);
        std::string exe = suite_test::program_path(step.program).string();
        std::vector<char*> argv{exe.data()};
        std::vector<std::string> args = step.args;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    // The answers are short: the pipe holds them all. Its read end stays open
    // here until they are in, so a program that ends before reading them
    // cannot turn the write into a SIGPIPE of this test.
    ssize_t written = write(in[1], step.answers.data(), step.answers.size());
    close(in[0]);
    close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (written != static_cast<ssize_t>(step.answers.size())) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// With standard output and error closed, no file takes their descriptors:
// each program leaves every file as the same program with a console does.
TEST(ModelProcess, ClosedConsoleLeavesEveryFileAsWithAConsole) {
    TempDir closed, open;
    copy_example(closed);
    copy_example(open);
    for (const Step& step : chain) {
        fs::remove(closed / "LEGEND.AUX");
        fs::remove(open / "LEGEND.AUX");
        EXPECT_EQ(run_with(closed, step, {nullptr, nullptr}), 0) << step.program;
        EXPECT_EQ(run_with(open, step, {"/dev/null", "/dev/null"}), 0) << step.program;
        EXPECT_EQ(files_differing(closed, open), std::vector<std::string>{}) << step.program << " with its console closed";
    }
}

// A full disk under the console stops every program with a failed write on
// CON and exit code 1; with standard error full as well the code is still 1.
TEST(ModelProcess, FullConsoleStopsWithAFailedWriteOnCon) {
    TempDir dir, side;
    copy_example(dir);
    const std::string err_file = (side / "err").string();
    auto run_on_copy = [&dir](const Step& step, Handles handles) {
        TempDir trial;
        fs::copy(dir.path(), trial.path(), fs::copy_options::recursive);
        return run_with(trial, step, handles);
    };
    for (const Step& step : chain) {
        fs::remove(dir / "LEGEND.AUX");
        EXPECT_EQ(run_on_copy(step, {"/dev/full", err_file.c_str()}), 1) << step.program;
        EXPECT_EQ(side.read("err"), "\r\nrun-time error F6414: WRITE(CON)\r\n\r\n") << step.program;
        EXPECT_EQ(run_on_copy(step, {"/dev/full", "/dev/full"}), 1) << step.program << " without standard error";
        ASSERT_EQ(run_with(dir, step, {"/dev/null", "/dev/null"}), 0) << step.program;
    }
}

// A program that writes into a pipe whose reader has gone stops with the
// same run-time error, not by SIGPIPE.
TEST(ModelProcess, ClosedPipeStopsWithAFailedWriteOnCon) {
    TempDir dir, side;
    copy_example(dir);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    close(out[0]);
    const std::string pipe_end = "/proc/self/fd/" + std::to_string(out[1]);
    const std::string err_file = (side / "err").string();
    EXPECT_EQ(run_with(dir, chain[0], {pipe_end.c_str(), err_file.c_str()}), 1);
    close(out[1]);
    EXPECT_EQ(side.read("err"), "\r\nrun-time error F6414: WRITE(CON)\r\n\r\n");
}

// The user data file as a fifo that another process feeds: read to its end,
// with the same files and console as from a plain file.
TEST(ModelProcess, FifoInputIsReadToItsEnd) {
    TempDir plain, piped, side;
    copy_example(plain);
    copy_example(piped);
    const std::string data = piped.read("BASIN.DAT");
    fs::remove(piped / "BASIN.DAT");
    ASSERT_EQ(mkfifo((piped / "BASIN.DAT").c_str(), 0644), 0);
    pid_t feeder = fork();
    if (feeder == 0) {
        int fd = open((piped / "BASIN.DAT").c_str(), O_WRONLY);
        ssize_t n = write(fd, data.data(), data.size());
        _exit(n == static_cast<ssize_t>(data.size()) ? 0 : 1);
    }
    const std::string plain_out = (side / "plain").string(), piped_out = (side / "piped").string();
    EXPECT_EQ(run_with(piped, chain[0], {piped_out.c_str(), "&1"}), 0);
    kill(feeder, SIGKILL);  // in case the fifo was never opened
    waitpid(feeder, nullptr, 0);
    EXPECT_EQ(run_with(plain, chain[0], {plain_out.c_str(), "&1"}), 0);
    EXPECT_EQ(side.read("piped"), side.read("plain"));
    for (const char* name : {"SLOJ.AUX", "MEASUR.AUX", "TOCKE.AUX"}) EXPECT_EQ(piped.read(name), plain.read(name)) << name;
}

// A long line typed at topoprep's Enter prompt is read in time linear in
// its length: eight times the line takes far less than the sixty-four times
// the time that a rescan of the line at each byte would take.
TEST(ModelProcess, LongTypedLineReadInLinearTime) {
    auto seconds_for = [](std::size_t length) {
        TempDir dir;
        copy_example(dir);
        auto start = std::chrono::steady_clock::now();
        suite_test::RunResult r = suite_test::run(dir.path(), "topoprep", {}, std::string(length, 'x') + "\ny\n");
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.exit_code, 0) << length;
        EXPECT_TRUE(dir.exists("SLOJ.AUX")) << length;
        return took.count();
    };
    const double short_line = seconds_for(std::size_t{1} << 17);
    const double long_line = seconds_for(std::size_t{1} << 20);
    EXPECT_LT(long_line, 24 * short_line) << short_line << " s for 128 KiB, " << long_line << " s for 1 MiB";
}

// currentfield's console, gathered on a pipe, holds the bytes it sends one
// record at a time, and what it had written before starting KVZ comes before
// KVZ's own output.
TEST(ModelProcess, GatheredConsoleGoesOutBeforeAStartedProgram) {
    TempDir dir, side;
    copy_example(dir);
    for (const Step& step : {chain[0], chain[1], chain[2]}) {
        fs::remove(dir / "LEGEND.AUX");
        ASSERT_EQ(run_with(dir, step, {"/dev/null", "/dev/null"}), 0) << step.program;
    }
    TempDir in_process;
    fs::copy(dir.path(), in_process.path(), fs::copy_options::recursive);

    // Record by record: KVZ's line put where each command line was given.
    suite_test::InProcess platform(in_process.path());
    platform.services.run_command = [&platform](std::string_view line) {
        platform.io.out += "KVZ " + std::string(line.substr(line.find(' ') + 1)) + "\n";
    };
    ASSERT_EQ(platform.run(currentfield_main), 0);

    dir.write("KVZ.EXE", "#!/bin/sh\necho \"KVZ $*\"\n");
    fs::permissions(dir / "KVZ.EXE", fs::perms::owner_all);
    const std::string out = (side / "out").string();
    ASSERT_EQ(run_with(dir, {"currentfield", {}, ""}, {out.c_str(), "&1"}), 0);
    EXPECT_EQ(side.read("out"), platform.io.out);
}

// A run-time stop and a floating-point fault: on one stream, the console's
// gathered bytes come before the message on standard error.
TEST(ModelProcess, GatheredConsoleGoesOutBeforeStandardError) {
    const Step stops[] = {
        {"topoprep", {}, "\ny\n"},         // its outputs exist from the run before: F6415
        {"records_probe", {"float-divide"}, ""},
    };
    TempDir dir, side;
    copy_example(dir);
    ASSERT_EQ(run_with(dir, chain[0], {"/dev/null", "/dev/null"}), 0);
    const std::string both = (side / "both").string();
    for (const Step& step : stops) {
        suite_test::RunResult apart = suite_test::run(dir.path(), step.program, step.args, step.answers);
        ASSERT_FALSE(apart.out.empty()) << step.program;
        ASSERT_FALSE(apart.err.empty()) << step.program;
        EXPECT_EQ(run_with(dir, step, {both.c_str(), "&1"}), apart.exit_code) << step.program;
        EXPECT_EQ(side.read("both"), apart.out + apart.err) << step.program;
    }
}

}  // namespace
