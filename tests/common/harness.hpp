// In-process runs of a small program body on a scripted console and a
// temporary directory.
#pragma once

#include <string>
#include <vector>

#include "common/runtime.hpp"
#include "host/console_io.hpp"
#include "host/dos_files.hpp"
#include "host/keyboard.hpp"
#include "host/text_screen.hpp"
#include "tests/support/test_support.hpp"

namespace common_test {

struct Harness {
    explicit Harness(std::string input = {}, std::vector<std::string> args = {})
        : io(std::move(input)), dir(tmp.path()), keyboard(io),
          services{io, dir, screen, keyboard, std::move(args), [](std::string_view) {}} {}

    // Runs BODY as a program; returns its exit code.
    int run(const rec::ProgramMain& body) { return rec::run_program(services, body); }

    suite_test::TempDir tmp;
    host::ScriptedConsole io;
    host::DosDir dir;
    host::TextScreen screen;
    host::Keyboard keyboard;
    host::Services services;
};

}  // namespace common_test
