// The platform services the chain driver runs with; main wires in the real ones.
#pragma once

#include <functional>
#include <string_view>

#include "host/console_io.hpp"
#include "host/dos_files.hpp"
#include "host/keyboard.hpp"

namespace chainrun {

struct ChainServices {
    host::ConsoleIO& io;
    const host::DosDir& dir;
    host::Keyboard& keyboard;
    // Loads the program file PATH with the command TAIL and waits for it
    // (host::ProgramLoader::run for the real driver).
    std::function<void(std::string_view path, std::string_view tail)> load_program;
};

}  // namespace chainrun
