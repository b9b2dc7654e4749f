// A program in an orphaned process group: no process of its session outside
// the group is its parent, so a stop signal has nothing to hand it back to
// and does not stop it. Ctrl+Z at a key wait must leave it as it was: the
// terminal raw again at once, Enter still ending the wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "tests/host/prepared_basin.hpp"
#include "tests/support/process_watch.hpp"
#include "tests/support/test_support.hpp"

namespace {

constexpr auto patience = std::chrono::seconds(20);

// The program's group is made by a go-between that ends at once, so the
// program's parent is outside the session; the session leader lives on
// (holding the terminal) until the test closes its pipe.
class OrphanedRun {
public:
    OrphanedRun(const std::filesystem::path& dir, const std::string& program, const char* arg) {
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        int pids[2], hold[2];
        if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0 || pipe(pids) != 0 || pipe(hold) != 0) return;
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        leader_ = fork();
        if (leader_ == 0) {
            close(master_);
            close(pids[0]);
            close(hold[1]);
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            lead(dir, program, arg, pids[1]);
            char end;
            while (read(hold[0], &end, 1) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        close(pids[1]);
        close(hold[0]);
        hold_ = hold[1];
        if (read(pids[0], &program_, sizeof program_) != sizeof program_) program_ = -1;
        close(pids[0]);
    }
    ~OrphanedRun() {
        if (program_ > 0) kill(program_, SIGKILL);
        if (hold_ >= 0) close(hold_);
        if (leader_ > 0) waitpid(leader_, nullptr, 0);
        for (int fd : {master_, slave_})
            if (fd >= 0) close(fd);
    }
    OrphanedRun(const OrphanedRun&) = delete;
    OrphanedRun& operator=(const OrphanedRun&) = delete;

    pid_t program() const { return program_; }
    void type(std::string_view keys) { (void)!write(master_, keys.data(), keys.size()); }
    termios mode() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }
    // Reads output until it holds TEXT after FROM; the position after it.
    std::size_t wait_for_output(std::string_view text, std::size_t from = 0) {
        return until([&] { return output_.find(text, from) != std::string::npos; })
                   ? output_.find(text, from) + text.size()
                   : std::string::npos;
    }
    bool wait_for_raw_mode() {
        return until([&] { return (mode().c_lflag & ICANON) == 0; });
    }
    const std::string& output() const { return output_; }

private:
    // Starts the go-between and waits for its end before it reports the
    // program's pid: until then the go-between is a member of the program's
    // group whose parent is in the session, and the group is not orphaned.
    void lead(const std::filesystem::path& dir, const std::string& program, const char* arg, int report) {
        int pid_pipe[2];
        if (pipe(pid_pipe) != 0) _exit(126);
        if (fork() == 0) {
            close(pid_pipe[0]);
            go_between(dir, program, arg, pid_pipe[1]);
        }
        close(pid_pipe[1]);
        wait(nullptr);
        pid_t child = -1;
        if (read(pid_pipe[0], &child, sizeof child) == sizeof child) (void)!write(report, &child, sizeof child);
        close(pid_pipe[0]);
        close(report);
    }

    [[noreturn]] void go_between(const std::filesystem::path& dir, const std::string& program, const char* arg,
                                 int report) {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(slave_, getpid());
        pid_t child = fork();
        if (child == 0) {
            signal(SIGTTOU, SIG_DFL);
            close(report);
            for (int fd = 0; fd < 3; ++fd) dup2(slave_, fd);
            setenv("TERM", "xterm", 1);
            if (chdir(dir.c_str()) != 0) _exit(126);
            execl(program.c_str(), program.c_str(), arg, static_cast<char*>(nullptr));
            _exit(127);
        }
        (void)!write(report, &child, sizeof child);
        _exit(0);
    }

    template <class Done>
    bool until(Done done) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > patience) return false;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 5) > 0) {
                char chunk[4096];
                for (ssize_t n; (n = read(master_, chunk, sizeof chunk)) > 0;)
                    output_.append(chunk, static_cast<std::size_t>(n));
            }
        }
        return true;
    }

    int master_ = -1, slave_ = -1, hold_ = -1;
    pid_t leader_ = -1, program_ = -1;
    std::string output_;
};

TEST(OrphanedGroup, CtrlZAtAKeyWaitLeavesTheTerminalRaw) {
    suite_test::TempDir dir;
    terminal_test::prepare_basin(dir, terminal_test::BasinStage::setup_pass);
    OrphanedRun run(dir.path(), suite_test::program_path("windprep").string(), "0");
    ASSERT_GT(run.program(), 0);
    ASSERT_NE(run.wait_for_output("Press ENTER to continue:"), std::string::npos) << run.output();
    ASSERT_TRUE(run.wait_for_raw_mode());
    std::size_t waiting = run.output().size();
    run.type("\x1a");
    // The stop handler ran (the terminal given back), and raw mode is back.
    ASSERT_NE(run.wait_for_output("\x1b[0m\x1b[?25h", waiting), std::string::npos) << run.output().substr(waiting);
    EXPECT_TRUE(run.wait_for_raw_mode());
    run.type("\r");
    EXPECT_TRUE(suite_test::wait_for_end_of(run.program())) << "Enter did not end the wait";
}

}  // namespace
