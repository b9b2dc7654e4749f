/*
 * Points all 256 vectors at ROM routines and keeps the timer running: a clock event raises IRQ 0,
 * and its handler updates the tick count in BIOS data.
 */
#include "pc/bios.hpp"

#include "pc/bios_data.hpp"
#include "pc/machine.hpp"

namespace pc {

namespace {

void schedule_tick(Machine& m, Time at) {
    m.clock.schedule(at, [&m, at] {
        // The next tick is computed from the due time, not from the current time, so a late tick
        // does not shift those after it.
        schedule_tick(m, at + tick_cycles);
        m.raise_irq(0);
    }, true);
}

Return timer_interrupt(Machine& m) {
    uint32_t count = m.mem.read16(bda::segment, bda::timer_count) |
                     (uint32_t(m.mem.read16(bda::segment, bda::timer_count + 2)) << 16);
    ++count;
    m.mem.write16(bda::segment, bda::timer_count, uint16_t(count));
    m.mem.write16(bda::segment, bda::timer_count + 2, uint16_t(count >> 16));
    m.interrupt(0x1C);
    m.ports.out(0x20, 0x20);
    return Return::interrupt;
}

}  // namespace

void install_system_bios(Machine& m) {
    FarPtr stub = m.bind_rom([](Machine&) { return Return::interrupt; });
    // The stub goes in first; the specific handlers below then replace it.
    for (int n = 0; n < 256; ++n) m.set_vector(uint8_t(n), stub);
    m.set_vector(0x08, m.bind_rom(timer_interrupt));
    m.set_vector(0x11, m.bind_rom([](Machine& mm) {
        mm.cpu.ax = mm.mem.read16(bda::segment, bda::equipment);
        return Return::interrupt;
    }));
    schedule_tick(m, m.clock.now() + tick_cycles);
}

}  // namespace pc
