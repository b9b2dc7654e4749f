// The system BIOS apart from video, keyboard and disk: every vector starts
// at an interrupt-return stub in ROM; int 08h counts the timer ticks at
// 0040:006C, calls int 1Ch and ends the interrupt; int 11h returns the
// equipment word. The timer requests IRQ 0 every 65536 cycles of the clock.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

void install_system_bios(Machine& machine);

}  // namespace pc
