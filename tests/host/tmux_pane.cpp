/*
 * Steers a terminal pane by running the tmux command line as a child process, and reads the pane
 * back as text. The constructor picks a socket name, and tmux() puts it before the arguments so
 * that a command reaches this pane's server and no other. Waits for something on screen go through
 * wait_until(), which polls view() until a condition holds or the patience runs out.
 * wait_for_exit() polls a status file in config_ instead, so that directory has to live as long as
 * the pane.
 */
#include "tests/host/tmux_pane.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace terminal_test {
namespace {

constexpr auto patience = std::chrono::seconds(20);  // a loaded machine is slow, never this slow
constexpr useconds_t poll_interval = 20000;
constexpr const char* status_file = "pane-status";

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text ended by a newline becomes a line: "a\nb\n" gives "a" and "b", while "a\nb" gives
    // "a" alone.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

}  // namespace

void PrintTo(const PaneView& view, std::ostream* os) {
    if (view.cursor.y >= 0) *os << "cursor " << view.cursor.x << "," << view.cursor.y << ", ";
    *os << "rows:\n";
    for (std::size_t i = 0; i < view.rows.size(); ++i) *os << i << "|" << view.rows[i] << "\n";
}

std::string interactive_shell() {
    const fs::path bin = suite_test::program_path("windprep").parent_path();
    // wait_for_prompt() and command() look for exactly this "$ " prompt. $PATH stays unexpanded
    // here, for the shell that runs the string.
    return "env -u PROMPT_COMMAND PS1='$ ' HISTFILE= INPUTRC=/dev/null PATH='" + bin.string() +
           "':\"$PATH\" bash --norc --noprofile -i";
}

TmuxPane::TmuxPane(const fs::path& dir, const std::string& command, int cols, int rows) {
    static std::atomic<int> count{0};
    // The process id keeps test processes running side by side apart, the counter the panes within
    // one process.
    socket_ = "suite-test-" + std::to_string(getpid()) + "-" + std::to_string(count++);
    config_.write("tmux.conf", "set -g remain-on-exit on\n");
    // $? is the status of the last command in COMMAND, so "a; b" notes that of b.
    const std::string noted = command + "; echo $? >" + (config_ / status_file).string();
    ok_ = tmux({"-f", (config_ / "tmux.conf").string(), "new-session", "-d", "-s", "t", "-x", std::to_string(cols), "-y",
                std::to_string(rows), "-c", dir.string(), "sh", "-c", noted}) &&
          tmux({"display-message", "-p", "-t", "t", "#{socket_path}"}, &socket_path_);
    while (!socket_path_.empty() && socket_path_.back() == '\n') socket_path_.pop_back();
}

TmuxPane::~TmuxPane() {
    tmux({"kill-server"});
    if (!socket_path_.empty()) unlink(socket_path_.c_str());
}

// The rows and the cursor in one tmux command, so that no output of the
// program falls between them.
PaneView TmuxPane::view() {
    std::string text;
    // The cursor is printed after the rows, so the last line, such as "2 0", is taken off as
    // column and row. If tmux prints nothing, the view has no rows and the cursor stays at -1,-1.
    tmux({"capture-pane", "-p", "-t", "t", ";", "display-message", "-p", "-t", "t", "#{cursor_x} #{cursor_y}"}, &text);
    PaneView v;
    v.rows = split_lines(text);
    if (v.rows.empty()) return v;
    std::istringstream(v.rows.back()) >> v.cursor.x >> v.cursor.y;
    v.rows.pop_back();
    return v;
}

PaneView TmuxPane::settled_view() {
    PaneView last = view();
    // exchange() stores the new look and hands back the one before, so the two are compared. When
    // the pane never settles, the latest look is returned.
    wait_until([&](const PaneView& v) { return std::exchange(last, v) == v; });
    return last;
}

bool TmuxPane::wait_until(const std::function<bool(const PaneView&)>& holds) {
    auto begin = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - begin < patience) {
        if (holds(view())) return true;
        usleep(poll_interval);
    }
    return false;
}

bool TmuxPane::wait_for_view(const PaneView& expected) {
    return wait_until([&](const PaneView& v) { return v == expected; });
}

std::optional<std::size_t> TmuxPane::wait_for_line(const std::string& text) {
    std::optional<std::size_t> at;
    wait_until([&](const PaneView& v) {
        for (std::size_t i = 0; i < v.rows.size() && !at; ++i)
            if (v.rows[i] == text) at = i;
        return at.has_value();
    });
    return at;
}

std::optional<std::size_t> TmuxPane::wait_for_text(const std::string& text) {
    std::optional<std::size_t> at;
    wait_until([&](const PaneView& v) {
        for (std::size_t i = 0; i < v.rows.size() && !at; ++i)
            if (v.rows[i].find(text) != std::string::npos) at = i;
        return at.has_value();
    });
    return at;
}

bool TmuxPane::wait_for_row(std::size_t row, const std::string& text) {
    // ROW must be at least 1, as row - 1 is the index; the size check covers a view with fewer
    // rows.
    return wait_until([&](const PaneView& v) { return v.rows.size() >= row && v.rows[row - 1] == text; });
}

bool TmuxPane::wait_for_prompt() {
    return wait_until([](const PaneView& v) {
        // An unknown cursor row of -1 becomes a huge number and fails the bound check below. The
        // row reads "$" because its trailing blank is dropped; column 2 shows that the blank is
        // there.
        const auto y = static_cast<std::size_t>(v.cursor.y);
        return v.cursor.x == 2 && y < v.rows.size() && v.rows[y] == "$";
    });
}

// tmux may show the pane dead and never learn the program's status, so the
// pane's command writes the status to a file of its own.
std::optional<int> TmuxPane::wait_for_exit() {
    auto begin = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - begin < patience) {
        std::ifstream noted(config_ / status_file);
        int status;
        // The file may be absent or still empty, in which case no number is read and the next look
        // opens it afresh.
        if (noted >> status) return status;
        usleep(poll_interval);
    }
    return std::nullopt;
}

// With -l a text such as "Enter" is typed as letters, not pressed as a key; -- lets it begin with
// a dash.
void TmuxPane::type(std::string_view text) { tmux({"send-keys", "-t", "t", "-l", "--", std::string(text)}); }

void TmuxPane::press(const std::string& key) { tmux({"send-keys", "-t", "t", key}); }

bool TmuxPane::command(std::string_view line) {
    type(line);
    const std::string echoed = "$ " + std::string(line);
    // Prompt and LINE must fit on one row, since only the cursor's row is compared. Enter is
    // pressed even when the wait fails.
    const bool shown = wait_until([&](const PaneView& v) {
        const auto y = static_cast<std::size_t>(v.cursor.y);
        return y < v.rows.size() && v.rows[y] == echoed;
    });
    press("Enter");
    return shown;
}

void TmuxPane::reset() { tmux({"send-keys", "-R", "-t", "t"}); }

void TmuxPane::resize(int cols, int rows) {
    tmux({"resize-window", "-t", "t", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

// Runs a tmux command and waits for it; OUT gets its standard output. The
// server that the first command starts must not hold the pipe open.
bool TmuxPane::tmux(std::vector<std::string> args, std::string* out) {
    args.insert(args.begin(), {"tmux", "-L", socket_});
    int pipe_fds[2] = {-1, -1};
    if (out && pipe(pipe_fds) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        int to = out ? pipe_fds[1] : open("/dev/null", O_WRONLY);
        dup2(to, 1);
        if (out) close(pipe_fds[0]);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("tmux", argv.data());
        // _exit() skips the exit handlers and buffered output copied from the test process; 127
        // makes the caller get false.
        _exit(127);
    }
    if (out) {
        // While the parent holds its own write end open, read() would never see the end of the
        // output.
        close(pipe_fds[1]);
        char chunk[4096];
        // Reading to the end comes before waitpid(): a child blocked on a full pipe would never
        // exit.
        for (ssize_t n; (n = read(pipe_fds[0], chunk, sizeof chunk)) > 0;) out->append(chunk, static_cast<std::size_t>(n));
        close(pipe_fds[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace terminal_test
