/*
 * Builds a PC on one shared Machine, which is declared first so that dos can refer to it.
 */
#include "pc/pc.hpp"

#include "pc/bios.hpp"

namespace pc {

Pc::Pc(host::ConsoleIO& console, std::filesystem::path drive_c) : dos(machine, console, std::move(drive_c)) {
    install_system_bios(machine);
    keyboard.attach(machine);
    install_keyboard_bios(machine);
    disk.install(machine);
    dos.install();
}

}  // namespace pc
