// The colour hardware of an EGA or VGA: the 16 palette registers of the
// attribute controller and, on a VGA, the 256 DAC registers with their
// ports (3C7h read index, 3C8h write index, 3C9h data: red, green, blue in
// turn, 6 bits each, the index advancing after blue) and the colour page
// selection of the palette registers' high bits.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

class Ports;

struct DacColour {
    uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const DacColour&, const DacColour&) = default;
};

class VgaPalette {
public:
    // The colours a mode set loads: palette registers 00h-05h, 14h, 07h,
    // 38h-3Fh, DAC registers 0-63 the 64 colours of an EGA, the rest black,
    // colour paging 4 pages of 64 at page 0.
    void load_defaults();
    void attach_dac_ports(Ports& ports);

    uint8_t palette_register(int index) const { return registers_[index & 0x0F]; }
    void set_palette_register(int index, uint8_t value) { registers_[index & 0x0F] = value & 0x3F; }

    DacColour dac(int index) const { return dac_[index & 0xFF]; }
    void set_dac(int index, DacColour colour);

    // Colour paging: mode 0 four pages of 64 registers, mode 1 sixteen of 16.
    uint8_t paging_mode() const { return paging_mode_; }
    uint8_t colour_page() const { return colour_page_; }
    void set_paging_mode(uint8_t mode) { paging_mode_ = mode & 1; }
    void set_colour_page(uint8_t page) { colour_page_ = paging_mode_ == 1 ? page & 0x0F : page & 0x03; }

private:
    uint8_t read_data();
    void write_data(uint8_t value);

    std::array<uint8_t, 16> registers_{};
    std::array<DacColour, 256> dac_{};
    uint8_t paging_mode_ = 0;
    uint8_t colour_page_ = 0;
    uint8_t read_index_ = 0, write_index_ = 0;
    int read_component_ = 0, write_component_ = 0;
    std::array<uint8_t, 3> pending_{};  // components written so far
};

}  // namespace pc
