/*
 * Answers int 13h with success after letting the virtual clock run for the set duration.
 */
#include "pc/disk_bios.hpp"

#include <memory>

#include "pc/machine.hpp"

namespace pc {

void DiskBios::install(Machine& m) {
    m.set_vector(0x13, m.bind_rom([this](Machine& mm) {
        ++calls_;
        mm.sti();
        if (duration_ > 0) {
            // Shared with the event, so the flag outlives this call if the wait is abandoned.
            auto done = std::make_shared<bool>(false);
            mm.clock.schedule(mm.clock.now() + duration_, [done] { *done = true; });
            while (!*done) mm.wait_for_event();
        }
        mm.cpu.set_ah(0);
        mm.cpu.set_carry(false);
        return Return::far_keep_flags;
    }));
}

}  // namespace pc
