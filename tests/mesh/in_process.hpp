// Runs a program's routine in-process on a scripted console and a temporary
// directory, as run_program runs a program.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/runtime.hpp"
#include "host/services.hpp"

namespace suite_test {

struct InProcessRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

inline InProcessRun run_in_process(const std::filesystem::path& dir, const rec::ProgramMain& main) {
    host::ScriptedConsole io;
    host::DosDir files(dir);
    host::TextScreen screen;
    host::Keyboard keyboard(io);
    host::Services services{io, files, screen, keyboard, {}, [](std::string_view) {}};
    const int code = rec::run_program(services, main);
    return {code, io.out, io.err};
}

}  // namespace suite_test
