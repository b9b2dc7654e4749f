// Temporary directories, byte-exact files and runs of the built programs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace suite_test {

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;  // fails the test when absent
    bool exists(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// An environment variable set for the life of the object, then as it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Lines joined with CR LF, each line ended: crlf({"a", "b"}) is "a\r\nb\r\n".
std::string crlf(const std::vector<std::string>& lines);

struct RunResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// The path of a built program (bin directory of the build).
std::filesystem::path program_path(const std::string& name);

// Runs a program in DIR with ARGS, INPUT on standard input (then closed),
// and collects both output streams. PATH gets DIR in front so that script
// programs placed there (a fake KVZ.EXE) are found.
RunResult run(const std::filesystem::path& dir, const std::string& program,
              const std::vector<std::string>& args = {}, const std::string& input = {});

// Writes an executable shell script NAME in DIR that appends its arguments,
// one line per call, to LOGNAME in DIR.
void write_recording_program(const std::filesystem::path& dir, const std::string& name,
                             const std::string& log_name);

}  // namespace suite_test
