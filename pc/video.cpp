/*
 * Answers int 10h in native code: the constructor binds service() as a ROM routine and points
 * vector 10h at it, and service() picks the function by AH. Text lives in the emulated screen
 * memory, while the pixels of graphics modes live in pixels_, outside that memory. Page sizes and
 * bounds come from mode_, which set_mode fills, so the constructor ends with a mode set.
 */
#include "pc/video.hpp"

#include "pc/bios_data.hpp"
#include "pc/machine.hpp"

namespace pc {
namespace {

bool monochrome(Adapter a) { return a == Adapter::mda || a == Adapter::hercules; }
bool has_ega_bios(Adapter a) { return a == Adapter::ega || a == Adapter::vga; }

// Colour counts are powers of two, so one less is a bit mask: 4 gives 03h, 16 gives 0Fh, 256 gives
// FFh. Monochrome (0) keeps one bit.
uint8_t colour_mask(const VideoMode& mode) {
    return mode.colours == 0 ? 0x01 : uint8_t(mode.colours - 1);
}

}  // namespace

Video::Video(Machine& machine, Adapter adapter) : m_(machine), adapter_(adapter) {
    entry_ = m_.bind_rom([this](Machine&) {
        service();
        return Return::interrupt;
    });
    m_.set_vector(0x10, entry_);
    uint16_t equipment = m_.mem.read16(bda::segment, bda::equipment);
    // Both bits are cleared first, so the result does not depend on what the equipment word held
    // there.
    equipment = uint16_t((equipment & ~0x0030) | (monochrome(adapter) ? 0x0030 : 0x0020));
    m_.mem.write16(bda::segment, bda::equipment, equipment);
    if (adapter == Adapter::vga) palette_.attach_dac_ports(m_.ports);
    if (monochrome(adapter)) attach_status_port();
    set_mode(monochrome(adapter) ? 0x07 : 0x03);
}

const VideoMode* Video::find_mode(uint8_t number) const {
    // Added modes are searched first, so one with a standard number takes its place. The pointer
    // may dangle once add_mode grows the vector, hence the copy in set_mode.
    for (const VideoMode& mode : extra_modes_)
        if (mode.number == number) return &mode;
    for (const VideoMode& mode : standard_modes(adapter_))
        if (mode.number == number) return &mode;
    return nullptr;
}

bool Video::set_mode(uint8_t number) {
    const VideoMode* mode = find_mode(number);
    // An unknown number leaves the mode, the screen and the BIOS data as they were.
    if (mode == nullptr) return false;
    mode_ = *mode;
    pixels_.assign(mode_.graphics ? std::size_t(mode_.pages) * mode_.width() * mode_.height() : 0, 0);
    if (!mode_.graphics) {
        // 0720h is a blank (20h) at the even address and attribute 07h after it. The counter is 32
        // bits wide because all pages together may reach 64 KiB, where a 16-bit one would wrap and
        // never end.
        for (uint32_t i = 0; i < uint32_t{mode_.pages} * mode_.regen_length; i += 2)
            m_.mem.write16(mode_.segment, uint16_t(i), 0x0720);
    }
    palette_.load_defaults();
    record_mode_in_bios_data();
    // The display is told last, when the memory, palette and BIOS data already describe the new
    // mode.
    if (display_) display_(mode_);
    return true;
}

void Video::record_mode_in_bios_data() {
    Memory& mem = m_.mem;
    const bool mono = mode_.colours == 0;
    mem.write8(bda::segment, bda::video_mode, mode_.number);
    mem.write16(bda::segment, bda::columns, mode_.columns);
    mem.write16(bda::segment, bda::regen_length, mode_.regen_length);
    mem.write16(bda::segment, bda::regen_start, 0);
    // Eight pages of one cursor word each, cleared even if the mode has fewer pages.
    mem.fill(bda::segment, bda::cursor_positions, 16, 0);
    mem.write16(bda::segment, bda::cursor_shape, mono ? 0x0B0C : 0x0607);
    mem.write8(bda::segment, bda::active_page, 0);
    mem.write16(bda::segment, bda::crtc_port, mono ? 0x3B4 : 0x3D4);
    if (has_ega_bios(adapter_)) {
        mem.write8(bda::segment, bda::rows_minus_one, uint8_t(mode_.rows - 1));
        mem.write16(bda::segment, bda::char_height, mode_.char_height);
        mem.write8(bda::segment, bda::ega_info, 0x60);
    }
}

bool Video::has_pixel(uint8_t page, uint16_t x, uint16_t y) const {
    // Coordinates are unsigned, so a caller's -1 arrives as 65535 and fails the upper bound.
    return mode_.graphics && page < mode_.pages && x < mode_.width() && y < mode_.height();
}

std::size_t Video::pixel_index(uint8_t page, uint16_t x, uint16_t y) const {
    // Valid only after has_pixel. In mode 0Dh (320 x 200) page 1, x 5, y 2 gives (200 + 2) * 320 +
    // 5 = 64645.
    return (std::size_t(page) * mode_.height() + y) * mode_.width() + x;
}

uint8_t Video::read_pixel(uint8_t page, uint16_t x, uint16_t y) const {
    return has_pixel(page, x, y) ? pixels_[pixel_index(page, x, y)] : 0;
}

void Video::write_pixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour) {
    if (!has_pixel(page, x, y)) return;
    uint8_t& pixel = pixels_[pixel_index(page, x, y)];
    const uint8_t mask = colour_mask(mode_);
    // With 16 colours, 8Fh on a pixel of 05h gives 0Ah, the mask dropping bit 7. With 256 colours
    // bit 7 belongs to the colour and must not trigger the XOR.
    const bool xor_in = mode_.colours < 256 && (colour & 0x80) != 0;
    pixel = uint8_t(xor_in ? (pixel ^ colour) & mask : colour & mask);
}

void Video::service() {
    Cpu& cpu = m_.cpu;
    switch (cpu.ah()) {
    case 0x00: set_mode(cpu.al() & 0x7F); break;
    case 0x0C: write_pixel(cpu.bh(), cpu.cx, cpu.dx, cpu.al()); break;
    case 0x0D: cpu.set_al(read_pixel(cpu.bh(), cpu.cx, cpu.dx)); break;
    case 0x10: palette_service(); break;
    case 0x13: write_string(); break;
    case 0x1B: functionality_state(); break;
    default: break;
    }
}

void Video::palette_service() {
    Cpu& cpu = m_.cpu;
    if (!has_ega_bios(adapter_)) return;
    if (cpu.al() == 0x00) {
        palette_.set_palette_register(cpu.bl(), cpu.bh());
        return;
    }
    if (adapter_ != Adapter::vga) return;
    switch (cpu.al()) {
    case 0x07: cpu.set_bh(palette_.palette_register(cpu.bl())); break;
    case 0x10: palette_.set_dac(cpu.bx, {cpu.dh(), cpu.ch(), cpu.cl()}); break;
    case 0x13:
        // The page is masked by the mode in force, so the mode has to be set first: page 5 becomes
        // 1 in mode 0 and stays 5 in mode 1.
        if (cpu.bl() == 0) palette_.set_paging_mode(cpu.bh());
        else if (cpu.bl() == 1) palette_.set_colour_page(cpu.bh());
        break;
    case 0x15: {
        const DacColour c = palette_.dac(cpu.bx);
        cpu.set_dh(c.red);
        cpu.set_ch(c.green);
        cpu.set_cl(c.blue);
        break;
    }
    case 0x1A:
        cpu.set_bl(palette_.paging_mode());
        cpu.set_bh(palette_.colour_page());
        break;
    default: break;
    }
}

void Video::write_string() {
    Cpu& cpu = m_.cpu;
    const uint8_t page = cpu.bh();
    if (mode_.graphics || page >= mode_.pages) return;
    const bool with_attributes = (cpu.al() & 0x02) != 0;
    int row = cpu.dh(), column = cpu.dl();
    uint16_t source = cpu.bp;
    // CX counts characters, not bytes. The row test also rejects a start row below the page.
    for (uint16_t n = 0; n < cpu.cx && row < mode_.rows; ++n) {
        const uint8_t c = m_.mem.read8(cpu.es, source++);
        // In the paired form control characters carry an attribute byte too; it is read so that
        // the source stays in step.
        const uint8_t attribute = with_attributes ? m_.mem.read8(cpu.es, source++) : cpu.bl();
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            ++row;
        } else if (c == '\b') {
            if (column > 0) --column;
        } else if (c != '\a') {
            // In mode 03h page 1, row 2, column 3 gives 1000h + (2 * 80 + 3) * 2 = 1146h.
            const uint32_t cell = uint32_t{page} * mode_.regen_length + (row * mode_.columns + column) * 2u;
            m_.mem.write8(mode_.segment, uint16_t(cell), c);
            m_.mem.write8(mode_.segment, uint16_t(cell + 1), attribute);
            if (++column == mode_.columns) {
                column = 0;
                ++row;
            }
        }
    }
    // Row 2, column 3 is stored as 0203h. Text that runs off the last row leaves the cursor word
    // unchanged.
    if ((cpu.al() & 0x01) != 0 && row < mode_.rows)
        m_.mem.write16(bda::segment, uint16_t(bda::cursor_positions + page * 2), uint16_t(row << 8 | column));
}

void Video::functionality_state() {
    Cpu& cpu = m_.cpu;
    if (adapter_ != Adapter::vga || cpu.bx != 0) return;
    Memory& mem = m_.mem;
    const uint16_t s = cpu.es, d = cpu.di;
    const bool mono = mode_.colours == 0;
    // The whole block is cleared first, so fields not filled below read as 0.
    mem.fill(s, d, 64, 0);
    mem.write8(s, uint16_t(d + 0x04), mode_.number);
    mem.write16(s, uint16_t(d + 0x05), mode_.columns);
    mem.write16(s, uint16_t(d + 0x07), mem.read16(bda::segment, bda::regen_length));
    mem.write16(s, uint16_t(d + 0x09), mem.read16(bda::segment, bda::regen_start));
    for (uint16_t i = 0; i < 8; ++i)
        mem.write16(s, uint16_t(d + 0x0B + 2 * i), mem.read16(bda::segment, uint16_t(bda::cursor_positions + 2 * i)));
    mem.write16(s, uint16_t(d + 0x1B), mem.read16(bda::segment, bda::cursor_shape));
    mem.write8(s, uint16_t(d + 0x1D), mem.read8(bda::segment, bda::active_page));
    mem.write16(s, uint16_t(d + 0x1E), mem.read16(bda::segment, bda::crtc_port));
    mem.write8(s, uint16_t(d + 0x22), mode_.rows);
    mem.write16(s, uint16_t(d + 0x23), mode_.char_height);
    mem.write8(s, uint16_t(d + 0x25), mono ? 0x07 : 0x08);  // display combination: VGA with a mono or colour display
    mem.write16(s, uint16_t(d + 0x27), mode_.colours);
    mem.write8(s, uint16_t(d + 0x29), mode_.pages);
    const int32_t lines = mode_.height();
    // Codes 0 to 3 stand for 200, 350, 400 and 480 lines; mode 03h with 25 * 16 = 400 gives 2.
    mem.write8(s, uint16_t(d + 0x2A), lines <= 200 ? 0 : lines <= 350 ? 1 : lines <= 400 ? 2 : 3);
    mem.write8(s, uint16_t(d + 0x31), 3);  // 256 KiB of video memory
    cpu.set_al(0x1B);
}

void Video::attach_status_port() {
    m_.ports.on_read(0x3BA, [this] {
        // Time is counted in reads: bit 0 flips on each one, and on a Hercules bit 7 is clear for
        // reads 1-63, set for 64-127, clear for 128-191. A program that polls for a change
        // therefore gets one.
        ++status_reads_;
        const bool sync = adapter_ == Adapter::hercules && (status_reads_ / 64) % 2 == 1;
        return uint8_t((sync ? 0x80 : 0x00) | (status_reads_ & 1));
    });
}

}  // namespace pc
