// What the user sees of a text panel in a real terminal emulator (tmux): a
// window smaller than the screen shows it clipped, with no wrapped or
// scrolled line; after a window change the panel is drawn again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/host/prepared_basin.hpp"
#include "tests/support/test_support.hpp"

namespace fs = std::filesystem;

namespace {

constexpr auto patience = std::chrono::seconds(20);

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string top_left = "\xE2\x95\x94", top_right = "\xE2\x95\x97", across = "\xE2\x95\x90";

// A tmux server of the test's own with one session; its pane runs a program
// and stays on show when the program has ended.
class Tmux {
public:
    Tmux(const fs::path& dir, const std::string& command, int cols, int rows)
        : socket_("suite-test-" + std::to_string(getpid())) {
        config_.write("tmux.conf", "set -g remain-on-exit on\n");
        ok_ = run({"-f", (config_ / "tmux.conf").string(), "new-session", "-d", "-s", "t", "-x", std::to_string(cols), "-y",
                   std::to_string(rows), "-c", dir.string(), command}) &&
              run({"display-message", "-p", "-t", "t", "#{socket_path}"}, &socket_path_);
        while (!socket_path_.empty() && socket_path_.back() == '\n') socket_path_.pop_back();
    }
    ~Tmux() {
        run({"kill-server"});
        if (!socket_path_.empty()) unlink(socket_path_.c_str());
    }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    bool started() const { return ok_; }
    // The pane's rows as shown, trailing blanks dropped.
    std::vector<std::string> screen() {
        std::string text;
        run({"capture-pane", "-p", "-t", "t"}, &text);
        std::vector<std::string> rows;
        std::size_t start = 0;
        for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            rows.push_back(text.substr(start, nl - start));
        return rows;
    }
    // Waits until a row of the pane reads TEXT; its index (from 0).
    std::optional<std::size_t> wait_for_line(const std::string& text) {
        auto begin = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - begin < patience) {
            std::vector<std::string> rows = screen();
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i] == text) return i;
            usleep(20000);  // a poll interval, not a wait for the program
        }
        return std::nullopt;
    }
    // Waits until row ROW (1-based) of the pane reads TEXT.
    bool wait_for_row(std::size_t row, const std::string& text) {
        auto begin = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - begin < patience) {
            std::vector<std::string> rows = screen();
            if (rows.size() >= row && rows[row - 1] == text) return true;
            usleep(20000);  // a poll interval, not a wait for the program
        }
        return false;
    }
    // Resets the pane's terminal, which blanks it behind the program's back.
    void reset() { run({"send-keys", "-R", "-t", "t"}); }
    void resize(int cols, int rows) {
        run({"resize-window", "-t", "t", "-x", std::to_string(cols), "-y", std::to_string(rows)});
    }

private:
    // Runs a tmux command and waits for it; OUT gets its standard output. The
    // server that the first command starts must not hold the pipe open.
    bool run(std::vector<std::string> args, std::string* out = nullptr) {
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
            _exit(127);
        }
        if (out) {
            close(pipe_fds[1]);
            char chunk[4096];
            for (ssize_t n; (n = read(pipe_fds[0], chunk, sizeof chunk)) > 0;)
                out->append(chunk, static_cast<std::size_t>(n));
            close(pipe_fds[0]);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    suite_test::TempDir config_;
    std::string socket_;
    std::string socket_path_;
    bool ok_ = false;
};

// windprep's scaling question: a panel of rows 6 to 20 and columns 10 to 73,
// the question on row 20, shown in a window of 60 x 20, then of 80 x 25.
TEST(TmuxScreen, SmallWindowClipsThePanelAndAWindowChangeDrawsItAgain) {
    suite_test::TempDir dir;
    terminal_test::prepare_basin(dir, terminal_test::BasinStage::scaling_pass);
    Tmux tmux(dir.path(), suite_test::program_path("windprep").string() + " 1", 60, 20);
    ASSERT_TRUE(tmux.started()) << "tmux is needed for this test (Debian package tmux)";
    const std::string question = std::string(9, ' ') + "Do you wish to carry out such scaling? (Y/N):";
    ASSERT_TRUE(tmux.wait_for_row(20, question));
    std::vector<std::string> shown = tmux.screen();
    ASSERT_EQ(shown.size(), 20u);
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(shown[row - 1], "") << "row " << row;
    EXPECT_EQ(shown[7], std::string(11, ' ') + top_left + repeated(across, 48));  // clipped at column 60
    EXPECT_EQ(shown[8], std::string(11, ' ') + "\xE2\x95\x91");                  // nothing wrapped onto it
    EXPECT_EQ(shown[10], std::string(11, ' ') + "\xE2\x95\x91   The initailly dedfined boundary values of flo");

    tmux.reset();
    tmux.resize(80, 25);
    EXPECT_TRUE(tmux.wait_for_row(8, std::string(11, ' ') + top_left + repeated(across, 58) + top_right))
        << testing::PrintToString(tmux.screen());
    EXPECT_TRUE(tmux.wait_for_row(20, question));
    EXPECT_TRUE(tmux.wait_for_row(21, ""));
}

// Console lines longer than a window of 60 columns are cut at its edge, so
// the lines of bandsolve's capacity report (70 characters) stay one to a row.
TEST(TmuxScreen, SmallWindowCutsLongConsoleLines) {
    suite_test::TempDir dir;
    terminal_test::prepare_basin(dir, terminal_test::BasinStage::bandsolve);
    Tmux tmux(dir.path(), suite_test::program_path("bandsolve").string(), 60, 20);
    ASSERT_TRUE(tmux.started()) << "tmux is needed for this test (Debian package tmux)";
    const std::string knots = "number of knots:                  165        1500";
    const std::string entries = "entries of stifness matrix:      3795      115000";
    // Both records shown, then one look at the pane: the second stands on the
    // row right below the first, with no wrapped remainder between them.
    ASSERT_TRUE(tmux.wait_for_line(entries)) << testing::PrintToString(tmux.screen());
    std::vector<std::string> shown = tmux.screen();
    auto at = std::find(shown.begin(), shown.end(), knots);
    ASSERT_NE(at, shown.end()) << testing::PrintToString(shown);
    ASSERT_NE(at + 1, shown.end());
    EXPECT_EQ(at[1], entries) << testing::PrintToString(shown);
}

}  // namespace
