// A whole emulated PC: the core, the system, keyboard and disk BIOS and
// DOS with drive C: on a host directory. The video BIOS (int 10h) is
// installed separately, for the adapter a scenario chooses; until then
// vector 10h points at an interrupt-return stub.
#pragma once

#include <filesystem>

#include "pc/disk_bios.hpp"
#include "pc/dos.hpp"
#include "pc/keyboard.hpp"
#include "pc/machine.hpp"

namespace host { class ConsoleIO; }

namespace pc {

class Pc {
public:
    Pc(host::ConsoleIO& console, std::filesystem::path drive_c);

    Machine machine;
    KeyboardController keyboard;
    DiskBios disk;
    Dos dos;
};

}  // namespace pc
