#include "host/console_io.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/gathered_output.hpp"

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

// Runs BODY in a child whose standard input is INPUT, from a pipe or a file,
// and whose standard output and error share one pipe; returns what the
// child wrote there. BODY works on the standard console and ends with _exit.
std::string in_child(const std::string& input, bool from_file, void (*body)(host::ConsoleIO&)) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return "no pipe";
    char file_name[] = "/tmp/console-input-XXXXXX";
    int file = mkstemp(file_name);
    if (file < 0 || write(file, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return "no file";
    lseek(file, 0, SEEK_SET);
    unlink(file_name);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(from_file ? file : in[0], 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], file}) close(fd);
        body(host::standard_console());
    }
    close(out[1]);
    close(file);
    // The read end stays open here until the input is in: a body that ends
    // without reading cannot turn the write into a SIGPIPE of this test.
    if (!from_file && write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return "not sent";
    close(in[0]);
    close(in[1]);
    std::string got;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got;
}

// The process's own console over a pipe and over a file: keys and lines
// taken in turn from one stream, and nothing taken ahead of need, so that a
// program it starts reads the rest; then the end.
TEST(StandardConsole, KeysAndLinesKeepTheirOrderAndLeaveTheRest) {
    auto body = [](host::ConsoleIO& io) {
        std::string report = io.out_is_terminal() ? "tty|" : "not tty|";
        auto key = io.read_key_byte();
        report += key ? std::string(1, static_cast<char>(*key)) : "none";
        for (int i = 0; i < 2; ++i) {
            auto line = io.read_line();
            report.append("|").append(line ? *line : "end");
        }
        char rest[16];
        ssize_t n = read(0, rest, sizeof rest);  // what a started program would read
        report += "|" + std::string(rest, n > 0 ? static_cast<std::size_t>(n) : 0);
        report += io.key_waiting() ? "|waiting" : "|quiet";
        report += io.read_key_byte() ? "|key" : "|end";
        io.write_out(report);
        host::send_gathered_output();  // _exit sends nothing the console holds
        _exit(0);
    };
    for (bool from_file : {false, true}) {
        EXPECT_EQ(in_child("Yes\r\nsecond\nthird", from_file, body), "not tty|Y|es|second|third|waiting|end")
            << (from_file ? "file" : "pipe");
    }
}

// A key answered from a pipe or a file takes that one byte: a program
// started next reads on from the byte after it.
TEST(StandardConsole, KeyTakesOneByteAndLeavesTheRest) {
    auto body = [](host::ConsoleIO& io) {
        auto key = io.read_key_byte();
        std::string report = key ? std::string(1, static_cast<char>(*key)) : "none";
        char rest[16];
        ssize_t n = read(0, rest, sizeof rest);  // what a started program would read
        io.write_out(report.append("|").append(rest, n > 0 ? static_cast<std::size_t>(n) : 0));
        host::send_gathered_output();
        _exit(0);
    };
    for (bool from_file : {false, true}) EXPECT_EQ(in_child("yes\n", from_file, body), "y|es\n") << from_file;
}

// The bytes this process has taken with read(2) so far; -1 when unknown.
long long bytes_read_so_far() {
    char text[512];
    int fd = open("/proc/self/io", O_RDONLY);
    ssize_t n = fd < 0 ? -1 : read(fd, text, sizeof text - 1);
    if (fd >= 0) close(fd);
    if (n <= 0) return -1;
    text[n] = '\0';
    const char* count = std::strstr(text, "rchar:");
    return count ? std::strtoll(count + 6, nullptr, 10) : -1;
}

// A line read from a file takes little more than the line: a short line a
// small piece, a long one less than twice its length; what follows is left.
TEST(StandardConsole, LineFromAFileReadsLittleMoreThanTheLine) {
    auto body = [](host::ConsoleIO& io) {
        std::string report;
        for (long long most : {1024LL, 2LL << 20}) {
            long long before = bytes_read_so_far();
            auto line = io.read_line();
            long long took = before < 0 ? -1 : bytes_read_so_far() - before;
            report += std::to_string(line ? line->size() : 0) +
                      (took >= 0 && took < most ? " small|" : " read " + std::to_string(took) + "|");
        }
        char rest[16];
        ssize_t n = read(0, rest, sizeof rest);
        io.write_out(report + std::string(rest, n > 0 ? static_cast<std::size_t>(n) : 0));
        host::send_gathered_output();
        _exit(0);
    };
    const std::string input = "short\r\n" + std::string(std::size_t{1} << 20, 'x') + "\nrest";
    EXPECT_EQ(in_child(input, true, body), "5 small|1048576 small|rest");
}

// Off a terminal the bytes are gathered, and sent before standard error is
// written and before standard input is read: on one pipe they keep the order
// in which they were written.
TEST(StandardConsole, GatheredOutputGoesFirst) {
    auto body = [](host::ConsoleIO& io) {
        io.write_out("out ");
        io.write_err("err ");
        io.write_out("prompt ");
        io.read_line();
        io.write_out("held ");
        io.flush();
        io.write_out(std::string(5000, '.'));  // more than one write holds
        io.write_err(" end");
        _exit(0);
    };
    EXPECT_EQ(in_child("answer\n", false, body), "out err prompt held " + std::string(5000, '.') + " end");
}

// A prompt held off a terminal is sent before the read waits for its
// answer, which is typed only once the prompt has been seen.
TEST(StandardConsole, PromptIsSentBeforeTheReadWaits) {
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
        io.write_out("Name? ");
        auto line = io.read_line();
        io.write_out(line ? "|" + *line : "|end");
        host::send_gathered_output();
        _exit(0);
    }
    close(in[0]);
    close(out[1]);
    std::string shown;
    char buf[64];
    pollfd p{out[0], POLLIN, 0};
    // Ten seconds only guard against a prompt that never comes.
    while (shown != "Name? " && poll(&p, 1, 10000) > 0) {
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        shown.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(shown, "Name? ");
    ASSERT_EQ(write(in[1], "basin\n", 6), 6);
    close(in[1]);
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) shown.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(shown, "Name? |basin");
}

}  // namespace
