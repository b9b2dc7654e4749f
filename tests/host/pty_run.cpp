/*
 * Runs a program on a pseudo-terminal so that a test can type to it, read its output, signal it
 * and follow its state. The constructor forks a session leader, which forks the program, sends its
 * pid and then raw wait statuses through one pipe, and stays until a second pipe is closed. The
 * test's side keeps both ends of the terminal: the master for typing and output, the slave for
 * modes and pending input. The waiting methods keep collecting output meanwhile, since a program
 * whose terminal buffer is full would block, and they give up when patience runs out.
 */
#include "tests/host/pty_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace terminal_test {
namespace {

constexpr auto patience = std::chrono::seconds(20);  // a loaded machine is slow, never this slow

using Clock = std::chrono::steady_clock;

bool timed_out(Clock::time_point start) { return Clock::now() - start > patience; }

// Carries on after an interrupted or partial write; on any other failure it stops and the rest
// stays unwritten.
void write_all(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

// False if the other end closes before SIZE bytes have come, so a half-read value is not taken as
// whole.
bool read_all(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// In the program's process: its own group in the foreground, the pty as its
// standard streams, no core file, and the program itself.
[[noreturn]] void become_program(int slave, const std::filesystem::path& dir, const std::vector<std::string>& argv,
                                 const char* term) {
    // The leader makes the same call for this process, so the group exists whichever of the two
    // runs first.
    setpgid(0, 0);
    ::signal(SIGTTOU, SIG_IGN);  // a group not yet in the foreground may still take the terminal
    tcsetpgrp(slave, getpid());
    ::signal(SIGTTOU, SIG_DFL);
    for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
    closefrom(3);  // the slave and the leader's pipes
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    setenv("TERM", term, 1);
    if (chdir(dir.c_str()) != 0) _exit(126);
    // The pointers lead into argv's strings, which live until execv replaces the process; a null
    // pointer must end the list.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv failed: the test then sees an exit with 127, or with 126 if the
    // directory could not be entered.
    _exit(127);
}

// In the session leader: starts the program and reports its pid and then
// every status change of it through REPORT, until it ends; then waits until
// HOLD is closed at the other end.
[[noreturn]] void lead_session(int slave, int report, int hold, const std::filesystem::path& dir,
                               const std::vector<std::string>& argv, const char* term) {
    // A new session has no controlling terminal, so its leader can take the slave as one in the
    // next call.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    pid_t program = fork();
    if (program == 0) become_program(slave, dir, argv, term);
    setpgid(program, program);
    // The pid goes first, as the constructor reads it before any status.
    write_all(report, &program, sizeof program);
    for (;;) {
        int status;
        if (waitpid(program, &status, WUNTRACED | WCONTINUED) < 0) {
            if (errno == EINTR) continue;
            _exit(1);
        }
        write_all(report, &status, sizeof status);
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    }
    // The read returns 0 once the destructor closes its end; until then the session keeps its
    // leader and its terminal.
    char byte;
    while (::read(hold, &byte, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
}

}  // namespace

// The kernel lists children by the thread that created them, so the lists of all threads are
// joined. A pid without a process gives an empty result.
std::vector<pid_t> children_of(pid_t pid) {
    std::vector<pid_t> children;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream list(task.path() / "children");
        for (pid_t child; list >> child;) children.push_back(child);
    }
    return children;
}

bool same_mode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

PtyRun::PtyRun(const std::filesystem::path& dir, const std::string& program, const std::vector<std::string>& args,
               PtyOptions options) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(options.rows);
    ws.ws_col = static_cast<unsigned short>(options.cols);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    // Taken before the program can change anything, so later modes can be compared with it.
    tcgetattr(slave_, &found_);
    // Written before the fork, so these bytes are already waiting when the program starts.
    write_all(master_, options.typed_ahead.data(), options.typed_ahead.size());
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    int pipe_fds[2], hold_fds[2];
    if (pipe(pipe_fds) != 0 || pipe(hold_fds) != 0) return;
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    leader_ = fork();
    if (leader_ == 0) {
        close(master_);
        close(pipe_fds[0]);
        close(hold_fds[1]);
        lead_session(slave_, pipe_fds[1], hold_fds[0], dir, argv, options.term);
    }
    // If this side kept the writing end open, it would not see the end of the pipe when the leader
    // is gone.
    close(pipe_fds[1]);
    close(hold_fds[0]);
    status_pipe_ = pipe_fds[0];
    hold_pipe_ = hold_fds[1];
    if (!read_all(status_pipe_, &program_, sizeof program_)) program_ = -1;
}

PtyRun::~PtyRun() {
    if (program_ > 0 && !ended_) {
        // The leader exits only after the hold pipe is closed, so waiting for it any earlier would
        // hang. Stops and continues reported before the kill may still be in the pipe and are read
        // past.
        kill(program_, SIGKILL);
        while (auto status = wait_for_status())
            if (status->kind == RunStatus::exited || status->kind == RunStatus::signalled) break;
    }
    if (hold_pipe_ >= 0) close(hold_pipe_);
    if (leader_ > 0) waitpid(leader_, nullptr, 0);
    for (int fd : {master_, slave_, status_pipe_})
        if (fd >= 0) close(fd);
}

// Reads what the program has written, waiting up to TIMEOUT_MS for the first
// byte; false when nothing came.
bool PtyRun::drain(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char chunk[4096];
    bool got = false;
    // The master does not block, so the loop ends when nothing more is there.
    for (;;) {
        ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0) return got;
        output_.append(chunk, static_cast<std::size_t>(n));
        got = true;
    }
}

std::optional<std::size_t> PtyRun::wait_for_output(std::string_view text, std::size_t from) {
    auto start = Clock::now();
    for (;;) {
        // Text that came before the call counts too. The result lies past the match: "(Y/N):"
        // found at 10 gives 16, which passed as FROM finds only a later one.
        std::size_t at = output_.find(text, std::min(from, output_.size()));
        if (at != std::string::npos) return at + text.size();
        if (timed_out(start)) return std::nullopt;
        drain(50);
    }
}

bool PtyRun::wait_for_raw_mode(bool raw) {
    auto start = Clock::now();
    while (((mode().c_lflag & ICANON) == 0) != raw) {
        if (timed_out(start)) return false;
        drain(5);
    }
    return true;
}

bool PtyRun::wait_until_input_taken() {
    auto start = Clock::now();
    for (;;) {
        int pending = 0;
        if (ioctl(slave_, FIONREAD, &pending) != 0) return false;
        if (pending == 0) return true;
        if (timed_out(start)) return false;
        drain(5);
    }
}

std::string PtyRun::input_left() {
    // Without line mode and with both values zero, a read returns at once with whatever is there,
    // even an unfinished line. The bytes are used up and the terminal stays in this mode, so a
    // test that needs the program's mode must take it first.
    termios raw = mode();
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(slave_, TCSANOW, &raw);
    std::string left;
    char chunk[256];
    for (ssize_t n; (n = ::read(slave_, chunk, sizeof chunk)) > 0;) left.append(chunk, static_cast<std::size_t>(n));
    return left;
}

void PtyRun::type(std::string_view bytes) { write_all(master_, bytes.data(), bytes.size()); }

void PtyRun::signal(int sig) { kill(program_, sig); }

void PtyRun::resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    // On a changed size the kernel sends SIGWINCH to the foreground group.
    ioctl(master_, TIOCSWINSZ, &ws);
}

// Takes one status per call, in the order they were reported, so a stop and a later exit need two
// calls.
std::optional<RunStatus> PtyRun::wait_for_status() {
    auto start = Clock::now();
    pollfd p{status_pipe_, POLLIN, 0};
    while (poll(&p, 1, 0) <= 0) {
        if (timed_out(start)) return std::nullopt;
        drain(5);
    }
    int status;
    if (!read_all(status_pipe_, &status, sizeof status)) return std::nullopt;
    // Collects what was written before the change of state, so a test can check output() as soon
    // as it has the status.
    while (drain(0)) {
    }
    // A raw status of 0x0400 becomes exited with 4; a raw 9 becomes signalled with 9.
    if (WIFEXITED(status)) return ended_ = true, RunStatus{RunStatus::exited, WEXITSTATUS(status)};
    if (WIFSIGNALED(status)) return ended_ = true, RunStatus{RunStatus::signalled, WTERMSIG(status)};
    if (WIFSTOPPED(status)) return RunStatus{RunStatus::stopped, WSTOPSIG(status)};
    return RunStatus{RunStatus::continued, 0};
}

termios PtyRun::mode() const {
    termios now{};
    // The slave is open on this side too, so the mode can still be read after the program has
    // ended.
    tcgetattr(slave_, &now);
    return now;
}

}  // namespace terminal_test
