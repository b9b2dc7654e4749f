// DOS program loading: run a program file with a command tail and wait for it.
//
// A plain name is looked for in the directory alone (no PATH search), matched
// as DosDir matches names, as given or without its .EXE or .COM. Programs of
// the suite itself (PAGELA, VIDKAPTR) may also stand beside the driver's
// executable: such a copy is taken only when the directory has none. The
// fixed path C:\COMMAND.COM runs the host command processor on the directory.
// The child gets the command tail split at blanks, the driver's environment
// and, for the run, the interrupt key (the driver ignores Ctrl+C meanwhile).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/dos_files.hpp"

namespace host {

class ConsoleIO;

// A program of the suite: its DOS name ("PAGELA.EXE") and the host file of its copy.
using OwnProgram = std::pair<std::string, std::filesystem::path>;

// The arguments a command tail stands for: its words between blanks.
std::vector<std::string> tail_arguments(std::string_view tail);

// The directory of the running executable.
std::filesystem::path own_executable_dir();

class ProgramLoader {
public:
    // CONSOLE takes the messages of the command processor's built-in commands.
    ProgramLoader(const DosDir& dir, ConsoleIO& console, std::vector<OwnProgram> own = {})
        : dir_(dir), console_(console), own_(std::move(own)) {}

    // The host file that PATH names, or nullopt when there is none to run.
    std::optional<std::filesystem::path> find(std::string_view path) const;
    // Runs the program and waits; whether it could be started is not reported.
    void run(std::string_view path, std::string_view tail) const;

private:
    const DosDir& dir_;
    ConsoleIO& console_;
    std::vector<OwnProgram> own_;
};

}  // namespace host
