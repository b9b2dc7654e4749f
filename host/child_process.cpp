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

void run_and_wait(const fs::path& program, const fs::path& dir, std::vector<std::string> args) {
    std::error_code ec;
    std::string file = fs::absolute(program, ec).string();
    std::vector<char*> argv{file.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // What the console holds goes out first, so the child's output follows it.
    standard_console().flush();
    TerminalLent lent;
    pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
        // _exit, not exit: nothing of the parent's buffered output may be flushed here.
        signal(SIGINT, SIG_DFL);
        if (chdir(dir.c_str()) != 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace host
