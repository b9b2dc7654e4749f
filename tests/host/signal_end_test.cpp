// The gathered console output at a signal end: sent at most once, and never
// while the program's own write of it is under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "host/console_io.hpp"
#include "host/gathered_output.hpp"
#include "host/standard_handles.hpp"
#include "tests/support/process_watch.hpp"

namespace {

// Bytes that show where each came from: a byte sent twice breaks the order.
std::string numbered_bytes(std::size_t size) {
    std::string bytes(size, ' ');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('0' + i % 73);
    return bytes;
}

// Forks a child whose standard output is OUT and that holds the process
// console; BODY then works on the standard console.
pid_t child_on(int out, void (*body)(host::ConsoleIO&)) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    dup2(out, 1);
    close_range(3, ~0U, 0);
    host::ProcessConsole process_console;
    body(host::standard_console());
    _exit(0);
}

// Sent as by two ending handlers in turn: what was gathered goes out once.
TEST(GatheredAtSignalEnd, GatheredOutputIsSentOnce) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = child_on(out[1], [](host::ConsoleIO& io) {
        io.write_out("held");
        host::send_gathered_output();
        host::send_gathered_output();
    });
    close(out[1]);
    EXPECT_EQ(suite_test::read_to_end(out[0]), "held");
    close(out[0]);
    EXPECT_EQ(suite_test::wait_for_end(pid), 0);
}

// SIGTERM while the program's write of a block is under way, part of it
// gone: standard output is a socket with the least room the kernel allows.
// The ending handler sends nothing more, so what arrives is a prefix of what
// was written, each byte once.
TEST(GatheredAtSignalEnd, NothingIsSentWhileABlockIsBeingWritten) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    int tiny = 1;
    setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &tiny, sizeof tiny);
    setsockopt(ends[1], SOL_SOCKET, SO_RCVBUF, &tiny, sizeof tiny);
    const std::string written = numbered_bytes(3 * 4096);  // gathered blocks go out as the next one fills
    pid_t pid = child_on(ends[0], [](host::ConsoleIO& io) {
        io.write_out(numbered_bytes(3 * 4096));
        for (;;) pause();
    });
    close(ends[0]);
    ASSERT_TRUE(suite_test::wait_until_blocked(pid, SYS_write));
    // The first block is in the socket and the second waits. Reading all but
    // its last byte frees room that the waiting write takes once it wakes,
    // as SIGTERM wakes it: part of the second block goes before the handler.
    int queued = 0;
    ASSERT_EQ(ioctl(ends[1], FIONREAD, &queued), 0);
    ASSERT_GT(queued, 1);
    std::string got(static_cast<std::size_t>(queued - 1), '\0');
    ASSERT_EQ(read(ends[1], got.data(), got.size()), queued - 1);
    ASSERT_TRUE(suite_test::wait_until_blocked(pid, SYS_write));
    kill(pid, SIGTERM);
    got += suite_test::read_to_end(ends[1]);
    close(ends[1]);
    EXPECT_EQ(suite_test::wait_for_end(pid), 128 + SIGTERM);
    EXPECT_GT(got.size(), static_cast<std::size_t>(queued)) << "no part of the waiting write went";
    EXPECT_TRUE(written.starts_with(got)) << got.size() << " bytes arrived, not a prefix of what was written";
}

}  // namespace
