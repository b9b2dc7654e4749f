// A built program run on a pseudo-terminal, as a shell with job control runs
// it: in a session whose terminal is the pty, in a process group of its own
// that is the terminal's foreground group, so that Ctrl+C and Ctrl+Z typed
// on the pty signal it and a stop really stops it.
//
// The session leader stays, as the shell would, until the run is destroyed,
// so a process the program left behind is not hung up when the program ends.
//
// Every wait polls with a generous timeout and returns false when the
// awaited thing did not come; nothing sleeps for a fixed time.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace terminal_test {

struct PtyOptions {
    const char* term = "xterm";  // TERM of the program
    int rows = 25;
    int cols = 80;
    std::string typed_ahead;  // typed before the program starts, while the terminal is in its own mode
};

// How a run ended or paused: exited with a code, ended by a signal, stopped.
struct RunStatus {
    enum Kind { exited, signalled, stopped, continued } kind;
    int number;  // exit code or signal
};

class PtyRun {
public:
    PtyRun(const std::filesystem::path& dir, const std::string& program, const std::vector<std::string>& args,
           PtyOptions options = {});
    ~PtyRun();
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    // Waits until the output from FROM on holds TEXT; the position after it.
    std::optional<std::size_t> wait_for_output(std::string_view text, std::size_t from = 0);
    // Waits until the terminal's line editing is off (RAW) or on again.
    bool wait_for_raw_mode(bool raw);
    // Waits until the program has read everything typed.
    bool wait_until_input_taken();
    // What was typed and never read, taken from the terminal after the run.
    std::string input_left();

    void type(std::string_view bytes);
    void signal(int sig);
    void resize(int rows, int cols);
    // The next status change of the program.
    std::optional<RunStatus> wait_for_status();

    pid_t pid() const { return program_; }
    termios mode() const;
    const termios& mode_found() const { return found_; }
    const std::string& output() const { return output_; }

private:
    bool drain(int timeout_ms);

    int master_ = -1;
    int slave_ = -1;
    int status_pipe_ = -1;
    int hold_pipe_ = -1;  // the leader ends when this is closed
    pid_t leader_ = -1;
    pid_t program_ = -1;
    bool ended_ = false;
    termios found_{};
    std::string output_;
};

// The children of process PID.
std::vector<pid_t> children_of(pid_t pid);

// The parts of a terminal mode that a program changes: flags and the
// characters of the line discipline.
bool same_mode(const termios& a, const termios& b);

}  // namespace terminal_test
