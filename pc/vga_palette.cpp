/*
 * Holds the palette and DAC state and steps through it from the port side. Reads and writes at
 * port 3C9h keep separate indexes and component counters, so one can pause halfway without
 * disturbing the other.
 */
#include "pc/vga_palette.hpp"

#include "pc/ports.hpp"

namespace pc {
namespace {

constexpr std::array<uint8_t, 16> default_registers{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// EGA colour v: bits 0-2 blue, green, red at 2/3 intensity, bits 3-5 the same at 1/3.
DacColour ega_colour(int v) {
    // Strong and weak bits add 42 and 21, so both give 63, the 6-bit maximum. For v = 14h bit 2
    // makes red 42 and bit 4 makes green 21: brown, {42, 21, 0}.
    auto level = [v](int strong, int weak) {
        return uint8_t(((v >> strong) & 1) * 42 + ((v >> weak) & 1) * 21);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

uint8_t component(const DacColour& c, int i) { return i == 0 ? c.red : i == 1 ? c.green : c.blue; }

}  // namespace

void VgaPalette::load_defaults() {
    registers_ = default_registers;
    for (int i = 0; i < 256; ++i) dac_[i] = i < 64 ? ega_colour(i) : DacColour{};
    paging_mode_ = 0;
    colour_page_ = 0;
}

void VgaPalette::set_dac(int index, DacColour colour) {
    dac_[index & 0xFF] = {uint8_t(colour.red & 0x3F), uint8_t(colour.green & 0x3F),
                          uint8_t(colour.blue & 0x3F)};
}

void VgaPalette::attach_dac_ports(Ports& ports) {
    ports.on_write(0x3C7, [this](uint8_t v) { read_index_ = v; read_component_ = 0; });
    ports.on_write(0x3C8, [this](uint8_t v) { write_index_ = v; write_component_ = 0; });
    ports.on_read(0x3C8, [this] { return write_index_; });
    ports.on_read(0x3C9, [this] { return read_data(); });
    ports.on_write(0x3C9, [this](uint8_t v) { write_data(v); });
}

uint8_t VgaPalette::read_data() {
    uint8_t value = component(dac_[read_index_], read_component_);
    if (++read_component_ == 3) {
        read_component_ = 0;
        // The index is 8 bits wide, so after register 255 comes 0.
        ++read_index_;
    }
    return value;
}

void VgaPalette::write_data(uint8_t value) {
    // The DAC register changes only once blue arrives; a new write index before that drops the
    // components held.
    pending_[write_component_] = value;
    if (++write_component_ == 3) {
        write_component_ = 0;
        set_dac(write_index_++, {pending_[0], pending_[1], pending_[2]});
    }
}

}  // namespace pc
