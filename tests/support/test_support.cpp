/*
 * Gives tests scratch directories and environment settings that undo themselves, and runs built
 * programs as child processes with their three standard streams on pipes. run() forks and execs,
 * pump() feeds and drains the pipes until both output streams end, and only then is the child
 * reaped. That order matters: a child blocked on a full output pipe would never finish if the
 * parent waited for it first.
 */
#include "test_support.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace suite_test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart and the counter keeps objects within one
    // process apart. Leftovers of an earlier process with the same id are removed before use.
    path_ = fs::temp_directory_path() /
            ("suite-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code reports failure without throwing a filesystem error, which
    // must not leave a destructor.
    fs::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied because setenv may invalidate the pointer. An empty saved_ means the
    // variable was not set, and the destructor then removes it. Only the pointer to the name is
    // kept, so the name must outlive the object.
    if (const char* now = std::getenv(name)) saved_ = now;
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1); else unsetenv(name_);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream f(path_ / name, std::ios::binary | std::ios::trunc);
    f << bytes;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream f(path_ / name, std::ios::binary);
    // The expectation does not stop the test; the caller goes on with an empty string.
    EXPECT_TRUE(f.good()) << "missing file " << name;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool TempDir::exists(const std::string& name) const { return fs::exists(path_ / name); }

std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

fs::path program_path(const std::string& name) { return fs::path(SUITE_BIN_DIR) / name; }

namespace {

// Feeds INPUT to fd IN while draining OUT and ERR, so no pipe fills up.
void pump(int in, int out, int err, const std::string& input, RunResult& r) {
    std::size_t sent = 0;
    // With nothing to send, the pipe is closed at once so that the program reads end of file.
    if (input.empty()) { close(in); in = -1; }
    char buf[4096];
    // Only the two outputs keep the loop going: a program may end without having read all its
    // input, and the leftover descriptor is closed below.
    while (out >= 0 || err >= 0) {
        pollfd fds[3];
        int n = 0;
        if (in >= 0) fds[n++] = {in, POLLOUT, 0};
        if (out >= 0) fds[n++] = {out, POLLIN, 0};
        if (err >= 0) fds[n++] = {err, POLLIN, 0};
        if (poll(fds, n, -1) < 0) break;
        for (int k = 0; k < n; ++k) {
            // A hang-up also counts as an event, so the read that follows returns 0 and closes
            // that stream.
            if (!fds[k].revents) continue;
            int fd = fds[k].fd;
            if (fd == in) {
                ssize_t w = ::write(in, input.data() + sent, input.size() - sent);
                if (w > 0) sent += static_cast<std::size_t>(w);
                if (w < 0 || sent == input.size()) { close(in); in = -1; }
            } else {
                ssize_t got = ::read(fd, buf, sizeof buf);
                if (got <= 0) {
                    close(fd);
                    (fd == out ? out : err) = -1;
                } else {
                    (fd == out ? r.out : r.err).append(buf, static_cast<std::size_t>(got));
                }
            }
        }
    }
    if (in >= 0) close(in);
}

}  // namespace

RunResult run(const fs::path& dir, const std::string& program, const std::vector<std::string>& args,
              const std::string& input) {
    int pin[2], pout[2], perr[2];
    if (pipe(pin) || pipe(pout) || pipe(perr)) return {};
    fs::path exe = program_path(program);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pin[0], 0);
        dup2(pout[1], 1);
        dup2(perr[1], 2);
        // The child must drop its own copy of the input's write end, or its standard input would
        // never end.
        for (int fd : {pin[0], pin[1], pout[0], pout[1], perr[0], perr[1]}) close(fd);
        // The codes 126 and 127 tell a failed change of directory and a failed exec from the
        // program's own exit codes, unless it uses the same ones.
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::string path = dir.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
        setenv("PATH", path.c_str(), 1);
        std::vector<char*> argv;
        std::string exe_s = exe.string();
        argv.push_back(exe_s.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe_s.c_str(), argv.data());
        _exit(127);
    }
    // While the parent holds the write ends of the outputs, pump() would never see them end.
    close(pin[0]);
    close(pout[1]);
    close(perr[1]);
    // A program that ends before reading its input would otherwise kill the test process by
    // SIGPIPE. Ignored, the write fails and pump() closes the pipe. The setting stays for the rest
    // of the test process.
    signal(SIGPIPE, SIG_IGN);
    RunResult r;
    pump(pin[1], pout[0], perr[0], input, r);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

void write_recording_program(const fs::path& dir, const std::string& name, const std::string& log_name) {
    fs::path p = dir / name;
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    // The shell joins the arguments with single blanks, so the calls (a, b c) and (a b, c) both
    // log "a b c".
    f << "#!/bin/sh\necho \"$*\" >> \"" << (dir / log_name).string() << "\"\n";
    f.close();
    fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
}

}  // namespace suite_test
