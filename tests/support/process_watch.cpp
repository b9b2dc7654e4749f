/*
 * Starts a program by fork and exec on the caller's descriptors, then follows it from outside
 * through /proc, without signalling it. A test usually calls start_program, waits with
 * wait_until_blocked, acts on the pipes and ends with wait_for_end, which reaps the process.
 * wait_for_end_of only looks, so a zombie stays for its parent to reap.
 */
#include "tests/support/process_watch.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

#include "tests/support/test_support.hpp"

namespace suite_test {
namespace {

constexpr auto patience = std::chrono::seconds(20);  // a loaded machine is slow, never this slow

std::string proc_file(pid_t pid, const char* name) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/" + name);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The state letter of PID (R, S, D, Z ...), or 0 when it is gone.
char state_of(pid_t pid) {
    std::string stat = proc_file(pid, "stat");
    // The program name stands in parentheses and may itself hold blanks or ')', so the search runs
    // from the end: in "12 (a) b) S 1" the last ')' leads to S.
    std::size_t end_of_name = stat.rfind(')');
    return end_of_name == std::string::npos || end_of_name + 2 >= stat.size() ? 0 : stat[end_of_name + 2];
}

bool in_call(pid_t pid, long call) {
    std::istringstream s(proc_file(pid, "syscall"));
    long number = -1;
    // A process that is running shows a word here instead of a number; the extraction then fails
    // and the answer is false.
    return (s >> number) && number == call;
}

bool holds_signal(pid_t pid, int sig) {
    std::string status = proc_file(pid, "status");
    std::size_t at = status.find("SigBlk:");
    if (at == std::string::npos) return false;
    unsigned long long mask = std::stoull(status.substr(at + 7), nullptr, 16);
    // The mask is hexadecimal with signal 1 in the lowest bit: for signal 2 and mask ...0002 the
    // shift by 1 leaves 1, so it is blocked.
    return mask >> (sig - 1) & 1;
}

}  // namespace

pid_t start_program(const std::filesystem::path& dir, const std::string& program,
                    const std::vector<std::string>& args, int in, int out, int err) {
    std::string exe = program_path(program).string();
    std::vector<std::string> words = args;
    std::vector<char*> argv{exe.data()};
    for (std::string& a : words) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Runs after the dup2 calls, which have put the three wanted descriptors below 3. A leftover
    // write end of the program's own input pipe would keep it from ever seeing end of file.
    close_range(3, ~0U, 0);
    if (chdir(dir.c_str()) != 0) _exit(126);
    // A pending alarm outlives execv, so it limits the started program and not just this short
    // stretch.
    alarm(30);
    execv(exe.c_str(), argv.data());
    _exit(127);
}

int wait_for_end(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // Exit code 3 stays 3, while an end by signal 14 gives 142.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool wait_for_end_of(pid_t pid) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        char state = state_of(pid);
        if (state == 0 || state == 'Z') return true;
        if (std::chrono::steady_clock::now() - start > patience) return false;
        poll(nullptr, 0, 5);
    }
}

bool wait_until_blocked(pid_t pid, long call, int held) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        char state = state_of(pid);
        if (state == 0 || state == 'Z') return false;
        if (state == 'S' && in_call(pid, call) && (held == 0 || holds_signal(pid, held))) return true;
        if (std::chrono::steady_clock::now() - start > patience) return false;
        poll(nullptr, 0, 1);
    }
}

std::string fill_pipe(int fd) {
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::string filled;
    const std::string chunk(512, '#');
    for (ssize_t n; (n = write(fd, chunk.data(), chunk.size())) > 0;) filled.append(chunk, 0, static_cast<std::size_t>(n));
    // The non-blocking flag belongs to the open file description, which other copies of the
    // descriptor share, so the old flags go back before anyone else reads or writes.
    fcntl(fd, F_SETFL, flags);
    return filled;
}

std::string read_available(int fd) {
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    fcntl(fd, F_SETFL, flags);
    return got;
}

std::string read_to_end(int fd) {
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) != 0;) {
        // An interrupted read is tried again; another error ends the loop and what came so far is
        // returned.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

}  // namespace suite_test
