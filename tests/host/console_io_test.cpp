#include "host/console_io.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

TEST(ScriptedConsole, LinesEndAtLineFeedWithoutCarriageReturn) {
    host::ScriptedConsole io("one\r\ntwo\n\r\n\nlast");
    std::vector<std::string> lines;
    while (auto line = io.read_line()) lines.push_back(*line);
    std::vector<std::string> want = {"one", "two", "", "", "last"};
    EXPECT_EQ(lines, want);
}

TEST(ScriptedConsole, LinesAndKeysShareOneStream) {
    host::ScriptedConsole io("Yrest of line\nnext\n");
    EXPECT_EQ(io.read_key_byte(), 'Y');
    EXPECT_EQ(io.read_line(), "rest of line");
    EXPECT_TRUE(io.key_waiting());
    EXPECT_EQ(io.read_key_byte(), 'n');
    EXPECT_EQ(io.read_line(), "ext");
    EXPECT_FALSE(io.key_waiting());
    EXPECT_EQ(io.read_key_byte(), std::nullopt);
    EXPECT_EQ(io.read_line(), std::nullopt);
}

// The process's own console over a pipe: keys and lines taken in turn from
// one stream, and nothing taken ahead of need, so that a program it starts
// reads the rest; then the end.
TEST(StandardConsole, PipedKeysAndLinesKeepTheirOrder) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        host::ConsoleIO& io = host::standard_console();
        std::string report = io.out_is_terminal() ? "tty|" : "pipe|";
        auto key = io.read_key_byte();
        report += key ? std::string(1, static_cast<char>(*key)) : "none";
        for (int i = 0; i < 2; ++i) {
            auto line = io.read_line();
            report += "|" + (line ? *line : std::string("end"));
        }
        char rest[16];
        ssize_t n = read(0, rest, sizeof rest);  // what a started program would read
        report += "|" + std::string(rest, n > 0 ? static_cast<std::size_t>(n) : 0);
        report += io.key_waiting() ? "|waiting" : "|quiet";
        report += io.read_key_byte() ? "|key" : "|end";
        io.write_out(report);
        host::send_gathered_output();  // _exit sends nothing the console holds
        _exit(0);
    }
    close(in[0]);
    close(out[1]);
    const std::string input = "Yes\r\nsecond\nthird";
    ASSERT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    std::string got;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(got, "pipe|Y|es|second|third|waiting|end");  // nothing read ahead of need
}

}  // namespace
