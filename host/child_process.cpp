#include "host/child_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "host/console_io.hpp"
#include "host/terminal.hpp"

namespace fs = std::filesystem;

namespace host {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// In the forked child: the signal mask of before the fork, the interrupt key
// acting by default, the directory, the program. _exit, not exit: nothing of
// the parent's buffered output may be flushed here.
[[noreturn]] void start_child(std::vector<char*>& argv, const fs::path& dir, const sigset_t& mask) {
    signal(SIGINT, SIG_DFL);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    if (chdir(dir.c_str()) != 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
}

}  // namespace

std::vector<std::string> blank_separated_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !is_blank(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

bool runnable(const fs::path& program) {
    std::error_code ec;
    return fs::is_regular_file(program, ec) && ::access(program.c_str(), X_OK) == 0;
}

void run_and_wait(ConsoleIO& console, const fs::path& program, const fs::path& dir, std::vector<std::string> args) {
    std::error_code ec;
    std::string file = fs::absolute(program, ec).string();
    std::vector<char*> argv{file.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // What the console holds goes out first, so the child's output follows it.
    console.flush();
    TerminalLent lent;
    pid_t pid;
    {
        // Held until the child is known, so that no ending signal misses it.
        SignalsHeld held;
        pid = fork();
        if (pid == 0) start_child(argv, dir, held.outside());
        if (pid < 0) return;
        lent.started(pid);
    }
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    lent.child_ended();
}

}  // namespace host
