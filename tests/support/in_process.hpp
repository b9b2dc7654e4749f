// Runs of a program body in-process on scripted platform services: a scripted
// console, a DOS directory, the screen's cell model (no terminal) and the
// keyboard on the console; command lines given to the command processor are
// recorded instead of run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/runtime.hpp"
#include "host/console_io.hpp"
#include "host/dos_files.hpp"
#include "host/keyboard.hpp"
#include "host/services.hpp"
#include "host/text_screen.hpp"
#include "tests/support/test_support.hpp"

namespace suite_test {

// What a run leaves behind besides its files.
struct InProcessRun : RunResult {
    std::vector<std::string> commands;  // command lines given to the command processor
};

class InProcess {
    // Declared first: io and screen may refer to them.
    std::optional<host::ScriptedConsole> own_io_;
    std::optional<host::TextScreen> own_screen_;

public:
    // On a console of its own holding INPUT and a blank screen, in the directory PATH.
    explicit InProcess(const std::filesystem::path& path, std::vector<std::string> args = {},
                       std::string input = {});
    // On the caller's CONSOLE and TEXT_SCREEN (a console that looks at the screen), in PATH.
    InProcess(host::ScriptedConsole& console, host::TextScreen& text_screen, const std::filesystem::path& path,
              std::vector<std::string> args = {});
    InProcess(const InProcess&) = delete;
    InProcess& operator=(const InProcess&) = delete;

    // Runs MAIN as a program; returns its exit code.
    int run(const rec::ProgramMain& main) { return rec::run_program(services, main); }

    host::ScriptedConsole& io;
    host::TextScreen& screen;
    host::DosDir dir;
    host::Keyboard keyboard{io};
    std::vector<std::string> commands;
    host::Services services{io, dir, screen, keyboard, {},
                            [this](std::string_view line) { commands.emplace_back(line); }};
};

// MAIN run once on PLATFORM: its exit code, console output and command lines.
InProcessRun run_in_process(InProcess& platform, const rec::ProgramMain& main);
// MAIN run once in DIR on a console of its own holding INPUT.
InProcessRun run_in_process(const std::filesystem::path& dir, const rec::ProgramMain& main,
                            std::vector<std::string> args = {}, std::string input = {});

}  // namespace suite_test
