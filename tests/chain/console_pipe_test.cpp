// The console on a pipe that is full: a non-blocking one makes the program
// wait for room, and a handler that ends the program while it waits there is
// not cut short by another ending signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/process_watch.hpp"
#include "tests/support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using suite_test::TempDir;

#ifdef SYS_poll
constexpr long poll_call = SYS_poll;
#else
constexpr long poll_call = SYS_ppoll;
#endif

void copy_example(const TempDir& dir) {
    for (const auto& f : fs::directory_iterator(EXAMPLE_BASIN_DIR)) fs::copy(f.path(), dir / f.path().filename().string());
}

// The pipes of one run: answers in (written at once, then closed), the
// console out, standard error in a file.
struct Pipes {
    Pipes() {
        if (pipe(in) != 0 || pipe(out) != 0) ADD_FAILURE() << "no pipe";
    }
    ~Pipes() {
        for (int fd : {in[0], in[1], out[0], out[1]})
            if (fd >= 0) close(fd);
    }
    void answer(const std::string& answers) {
        EXPECT_EQ(write(in[1], answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
        close_end(in[1]);
    }
    // What the program wrote, once the test's own write end is closed.
    std::string drain() {
        close_end(out[1]);
        return suite_test::read_to_end(out[0]);
    }
    static void close_end(int& fd) {
        close(fd);
        fd = -1;
    }

    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
};

// GOT without the FILLER that the test wrote first; the failure said when
// GOT does not start with it.
std::string after_filler(const std::string& got, const std::string& filler) {
    if (!got.starts_with(filler)) return "(not the " + std::to_string(filler.size()) + " filler bytes first)";
    return got.substr(filler.size());
}

// Standard output a non-blocking pipe that another program has filled: the
// program waits for room until the pipe is drained, and then writes the same
// bytes as on a pipe that is always read.
TEST(ConsolePipe, NonBlockingFullPipeWaitsForRoom) {
    struct Step {
        const char* program;
        std::vector<std::string> args;
        std::string answers;
    } steps[] = {{"topoprep", {}, "\ny\n"}, {"windprep", {"0"}, "\n"}};
    TempDir dir;
    copy_example(dir);
    for (const Step& step : steps) {
        TempDir apart, full;
        fs::copy(dir.path(), apart.path(), fs::copy_options::recursive);
        fs::copy(dir.path(), full.path(), fs::copy_options::recursive);
        suite_test::RunResult want = suite_test::run(apart.path(), step.program, step.args, step.answers);
        ASSERT_EQ(want.exit_code, 0) << step.program;

        Pipes pipes;
        fcntl(pipes.out[1], F_SETFL, fcntl(pipes.out[1], F_GETFL) | O_NONBLOCK);
        const std::string filler = suite_test::fill_pipe(pipes.out[1]);
        int err = open((full / "ERR.TXT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = suite_test::start_program(full.path(), step.program, step.args, pipes.in[0], pipes.out[1], err);
        close(err);
        pipes.answer(step.answers);
        EXPECT_TRUE(suite_test::wait_until_blocked(pid, poll_call)) << step.program << " does not wait for room";
        EXPECT_EQ(after_filler(pipes.drain(), filler), want.out) << step.program;
        EXPECT_EQ(suite_test::wait_for_end(pid), 0) << step.program;
        EXPECT_EQ(full.read("ERR.TXT"), want.err) << step.program;

        ASSERT_EQ(suite_test::run(dir.path(), step.program, step.args, step.answers).exit_code, 0) << step.program;
        fs::remove(dir / "LEGEND.AUX");
    }
}

// The flag files and the PAGELA that lead chainrun to its question.
void prepare_chain_question(const TempDir& dir) {
    for (const char* flag : {"ZATON.AUX", "INFORM.AUX"}) dir.write(flag, "");
    dir.write("PAGELA.EXE", "#!/bin/sh\n");
    fs::permissions(dir / "PAGELA.EXE", fs::perms::owner_all);
}

// A handler that ends the program is blocked writing on a full pipe when
// SIGTERM comes: the signal waits, and once the pipe is drained the handler
// ends the program its own way, each byte sent once. The fault handler
// sends the gathered block (the pipe was full from the start); chainrun's
// Ctrl+C handler shows "^C" (the pipe was filled at its question).
TEST(ConsolePipe, EndingHandlerHoldsOffSigterm) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        int handled;          // the signal whose handler blocks
        bool chain_question;  // the pipe is filled and SIGINT sent at chainrun's question
        int exit_code;
        std::string out_end;  // what the handler sends, after the filler
        std::string err;
    } cases[] = {
        {"records_probe", {"int-divide"}, SIGFPE, false, 255, "probe\r\n", "\r\nrun-time error R6003\r\n- integer divide by 0\r\n"},
        {"chainrun", {}, SIGINT, true, 255, "^C\r\n", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.chain_question) prepare_chain_question(dir);
        Pipes pipes;
        std::string filler = c.chain_question ? "" : suite_test::fill_pipe(pipes.out[1]);
        int err = open((dir / "ERR.TXT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = suite_test::start_program(dir.path(), c.program, c.args, pipes.in[0], pipes.out[1], err);
        close(err);
        if (c.chain_question) {
            EXPECT_TRUE(suite_test::wait_until_blocked(pid, SYS_read)) << c.program << " waits for no key";
            std::string shown = suite_test::read_available(pipes.out[0]);
            EXPECT_TRUE(shown.ends_with("(Y/N): ")) << shown;
            filler = suite_test::fill_pipe(pipes.out[1]);
            kill(pid, SIGINT);
        }
        EXPECT_TRUE(suite_test::wait_until_blocked(pid, SYS_write, c.handled)) << c.program << " is not held in its handler";
        kill(pid, SIGTERM);
        EXPECT_EQ(after_filler(pipes.drain(), filler), c.out_end) << c.program;
        EXPECT_EQ(suite_test::wait_for_end(pid), c.exit_code) << c.program;
        EXPECT_EQ(dir.read("ERR.TXT"), c.err) << c.program;
    }
}

}  // namespace
