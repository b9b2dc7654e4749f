/*
 * Sets up a simulated PC in a chosen video mode and lets tests fill, read back and grab its
 * screen. The constructor sets the mode, the stack and the grab file's path, then has describe()
 * copy the BIOS data area and mode data into services.screen. That description is a snapshot:
 * after a later mode change describe() must run again, which also resets the selection frame.
 * Pixels go through the adapter, while text cells are read directly from video memory.
 */
#include "tests/vidkaptr/screen_fixture.hpp"

#include "pc/bios_data.hpp"

namespace vidkaptr_test {

ScreenScenario::ScreenScenario(pc::Adapter adapter, uint8_t mode, const std::vector<pc::VideoMode>& extra_modes)
    : pc(console, dir.path()), video(pc.machine, adapter), speaker(pc.machine.ports), services(pc.machine) {
    // Added before the mode is set, so that the mode asked for may be one of them.
    for (const pc::VideoMode& extra : extra_modes) video.add_mode(extra);
    video.set_mode(mode);
    pc.machine.cpu.ss = 0x9000;
    pc.machine.cpu.sp = 0xFFFE;
    pc.machine.mem.write_text(path_address.segment, path_address.offset, "C:\\VIDEOXXX.AUX");
    describe();
}

void ScreenScenario::describe() {
    const pc::Memory& mem = pc.machine.mem;
    const pc::VideoMode& mode = video.mode();
    vidkaptr::ScreenDescription& s = services.screen;
    s.video_mode = mem.read8(pc::bda::segment, pc::bda::video_mode);
    s.active_page = mem.read8(pc::bda::segment, pc::bda::active_page);
    // Only the low byte of the column word counts, at 8 pixels a character: 40 columns give 320.
    // The height is rows times character height, so 25 rows of 8 give 200.
    s.width = uint16_t(uint8_t(mem.read16(pc::bda::segment, pc::bda::columns)) * 8);
    s.height = uint16_t((mem.read8(pc::bda::segment, pc::bda::rows_minus_one) + 1) *
                        uint8_t(mem.read16(pc::bda::segment, pc::bda::char_height)));
    s.adapter = uint8_t(video.adapter());  // the codes follow the order of pc::Adapter
    s.mode_class = mode.graphics ? vidkaptr::graphics_class : vidkaptr::text_class;
    // Sixteen colours give 0x0F and 256 give 0xFF; a mode that states 0 colours gets 0x01.
    s.colour_mask = mode.colours == 0 ? 0x01 : uint8_t(mode.colours - 1);
    s.video_segment = mode.segment;
    s.regen_length = mem.read16(pc::bda::segment, pc::bda::regen_length);
    s.regen_start = mem.read16(pc::bda::segment, pc::bda::regen_start);
    // Comes last because the frame's centre and half sizes are derived from the width and height
    // just stored.
    vidkaptr::reset_frame(services.frame, s);
}

void ScreenScenario::paint(const std::function<uint8_t(int32_t, int32_t)>& value) {
    for (int32_t y = 0; y < video.mode().height(); ++y)
        for (int32_t x = 0; x < video.mode().width(); ++x)
            video.write_pixel(0, uint16_t(x), uint16_t(y), value(x, y));
}

std::vector<uint8_t> ScreenScenario::pixels() const {
    std::vector<uint8_t> all;
    for (int32_t y = 0; y < video.mode().height(); ++y)
        for (int32_t x = 0; x < video.mode().width(); ++x) all.push_back(video.read_pixel(0, uint16_t(x), uint16_t(y)));
    return all;
}

std::vector<uint8_t> ScreenScenario::text_cells() const {
    std::vector<uint8_t> cells(video.mode().regen_length);
    pc.machine.mem.read_block(video.mode().segment, 0, cells);
    return cells;
}

void ScreenScenario::grab() {
    vidkaptr::GrabKernel kernel{services, palette, path_address};
    vidkaptr::grab_screen(kernel);
}

// Low byte first: 34 12 reads as 0x1234. The casts to uint8_t stop bytes from 0x80 up from being
// sign-extended, and at() throws when the string is too short.
uint16_t word_at(const std::string& bytes, std::size_t offset) {
    return uint16_t(uint8_t(bytes.at(offset)) | uint8_t(bytes.at(offset + 1)) << 8);
}

}  // namespace vidkaptr_test
