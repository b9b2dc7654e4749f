#include "vidkaptr/palette.hpp"

#include "pc/machine.hpp"

namespace vidkaptr {
namespace {

constexpr uint16_t dac_read_index = 0x3C7;
constexpr uint16_t dac_data = 0x3C9;

void store(PaletteArrays& palette, int i, uint8_t red, uint8_t green, uint8_t blue) {
    palette.red[i] = uint16_t(red << 10);
    palette.green[i] = uint16_t(green << 10);
    palette.blue[i] = uint16_t(blue << 10);
}

// The DAC register that palette register value V selects on the current colour page.
uint8_t dac_register(uint8_t value, uint8_t paging_mode, uint8_t page) {
    if (paging_mode == 1) return uint8_t((value & 0x0F) | ((page & 0x0F) << 4));
    return uint8_t((value & 0x3F) | ((page & 0x03) << 6));
}

// The 16 palette registers through the video BIOS.
void read_sixteen(pc::Machine& machine, PaletteArrays& palette) {
    pc::Cpu& cpu = machine.cpu;
    cpu.ax = 0x101A;  // read the colour page state
    machine.interrupt(0x10);
    const uint8_t paging_mode = cpu.bl(), page = cpu.bh();
    for (int i = 0; i < 16; ++i) {
        cpu.ax = 0x1007;  // read a palette register
        cpu.set_bl(uint8_t(i));
        machine.interrupt(0x10);
        cpu.bx = dac_register(cpu.bh(), paging_mode, page);
        cpu.ax = 0x1015;  // read a DAC register
        machine.interrupt(0x10);
        store(palette, i, cpu.dh(), cpu.ch(), cpu.cl());
    }
}

// All 256 DAC registers through the DAC ports.
void read_all(pc::Machine& machine, PaletteArrays& palette) {
    for (int i = 0; i < 256; ++i) {
        machine.ports.out(dac_read_index, uint8_t(i));
        const uint8_t red = machine.ports.in(dac_data);
        const uint8_t green = machine.ports.in(dac_data);
        const uint8_t blue = machine.ports.in(dac_data);
        store(palette, i, red, green, blue);
    }
}

}  // namespace

void read_palette(ScreenServices& services, PaletteArrays& palette) {
    if (services.screen.adapter != adapter_vga) {
        palette.count = 0;
        return;
    }
    if (services.screen.colour_mask < 16) {
        palette.count = 16;
        read_sixteen(services.machine(), palette);
    } else {
        palette.count = 256;
        read_all(services.machine(), palette);
    }
}

}  // namespace vidkaptr
