// Built programs started on descriptors the test holds, and what such a
// process is doing, read from /proc, for tests that must act while it is
// blocked: every wait polls with a generous timeout.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace suite_test {

// Starts the built PROGRAM in DIR with ARGS, its standard input, output and
// error on IN, OUT and ERR and no other descriptor open; its pid. A run
// that hangs ends by SIGALRM after half a minute.
pid_t start_program(const std::filesystem::path& dir, const std::string& program,
                    const std::vector<std::string>& args, int in, int out, int err);

// Waits for PID to end: its exit code, or 128 + the signal that ended it.
int wait_for_end(pid_t pid);

// Waits until PID has ended: gone, or a zombie that nobody of the test's
// may reap; false when the timeout passes first.
bool wait_for_end_of(pid_t pid);

// Waits until process PID sleeps in the system call CALL (a SYS_ number)
// and, when HELD is a signal, has that signal blocked (as it has while its
// handler runs). False when PID ends or the timeout passes first.
bool wait_until_blocked(pid_t pid, long call, int held = 0);

// Fills the pipe whose write end is FD until it holds no more, without
// waiting; the bytes written.
std::string fill_pipe(int fd);

// What FD holds now, read without waiting.
std::string read_available(int fd);

// Reads FD to its end.
std::string read_to_end(int fd);

}  // namespace suite_test
