// The disk BIOS (int 13h). Every call succeeds (AH 0, carry clear) after the
// time set with set_duration: while it lasts the service waits with
// interrupts enabled, so ticks and keys keep arriving, as on a real disk.
// Returns with a far return that keeps the flags it produced.
#pragma once

#include "pc/clock.hpp"

namespace pc {

class Machine;

class DiskBios {
public:
    void install(Machine& machine);
    void set_duration(Time duration) { duration_ = duration; }
    int calls() const { return calls_; }

private:
    Time duration_ = 0;
    int calls_ = 0;
};

}  // namespace pc
