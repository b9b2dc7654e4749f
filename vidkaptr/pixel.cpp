/*
 * Reads and writes single pixels through int 10h, with read_dot as the checked way in. The two
 * BIOS calls pass page and coordinates on unchecked.
 */
#include "vidkaptr/pixel.hpp"

#include "pc/machine.hpp"

namespace vidkaptr {

uint8_t bios_read_pixel(pc::Machine& machine, uint8_t page, uint16_t x, uint16_t y) {
    pc::Cpu& cpu = machine.cpu;
    cpu.set_ah(0x0D);
    cpu.set_bh(page);
    cpu.cx = x;
    cpu.dx = y;
    machine.interrupt(0x10);
    return cpu.al();
}

void bios_write_pixel(pc::Machine& machine, uint8_t page, uint16_t x, uint16_t y, uint8_t value) {
    pc::Cpu& cpu = machine.cpu;
    cpu.set_ah(0x0C);
    cpu.set_al(value);
    cpu.set_bh(page);
    cpu.cx = x;
    cpu.dx = y;
    machine.interrupt(0x10);
}

uint16_t read_dot(ScreenServices& services, uint16_t x, uint16_t y) {
    const ScreenDescription& screen = services.screen;
    // A pixel value fits in a byte, so 65535 cannot be mistaken for one. At width 640, x = 639 is
    // the last accepted.
    if (screen.mode_class != graphics_class || x >= screen.width || y >= screen.height) return 0xFFFF;
    return bios_read_pixel(services.machine(), screen.active_page, x, y);
}

}  // namespace vidkaptr
