// The platform services a program runs with; main wires in the real ones,
// tests pass scripted ones.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/console_io.hpp"
#include "host/dos_files.hpp"
#include "host/keyboard.hpp"
#include "host/text_screen.hpp"

namespace host {

struct Services {
    ConsoleIO& io;
    DosDir& dir;
    TextScreen& screen;
    Keyboard& keyboard;
    std::vector<std::string> args;  // command-line arguments after the program name
    // Runs a command line through the command processor (run_command_line
    // on dir for the real program); tests may record the lines instead.
    std::function<void(std::string_view)> run_command;
};

}  // namespace host
