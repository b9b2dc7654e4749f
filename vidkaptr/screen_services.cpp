// The text-mode services and the stack room they pass to the BIOS.
#include "vidkaptr/screen_services.hpp"

#include <algorithm>
#include <span>

#include "pc/machine.hpp"

namespace vidkaptr {

StackBlock::StackBlock(pc::Machine& machine, uint16_t bytes)
    : machine_(machine), saved_sp_(machine.cpu.sp) {
    machine.cpu.sp = uint16_t(saved_sp_ - ((bytes + 1u) & ~1u));
    address_ = {machine.cpu.ss, machine.cpu.sp};
}

StackBlock::~StackBlock() { machine_.cpu.sp = saved_sp_; }

void reset_frame(SelectionFrame& frame, const ScreenDescription& screen) {
    frame.centre_x = uint16_t(screen.width / 2 - 1);
    frame.centre_y = uint16_t(screen.height / 2 - 1);
    frame.half_width = uint16_t(screen.width / 8);
    frame.half_height = uint16_t(screen.width / 8);
    frame.visible = 0;
}

int16_t ScreenServices::save_text_screen() {
    if (screen.mode_class != text_class) return wrong_mode;
    // A copy that would not fit in the rest of the area is refused.
    if (screen.regen_length > TextScreenStack::capacity - saved.pointer) return does_not_fit;
    std::span<uint8_t> entry(saved.area.data() + saved.pointer, screen.regen_length);
    machine_.mem.read_block(screen.video_segment, screen.regen_start, entry);
    saved.pointer = uint16_t(saved.pointer + screen.regen_length);
    return service_done;
}

int16_t ScreenServices::restore_text_screen() {
    if (screen.mode_class != text_class) return wrong_mode;
    if (screen.regen_length > TextScreenStack::capacity) return does_not_fit;
    if (saved.pointer > 0) saved.pointer = uint16_t(saved.pointer - std::min(saved.pointer, screen.regen_length));
    const uint16_t start = std::min<uint16_t>(saved.pointer, TextScreenStack::capacity - screen.regen_length);
    std::span<const uint8_t> entry(saved.area.data() + start, screen.regen_length);
    machine_.mem.write_block(screen.video_segment, screen.regen_start, entry);
    return service_done;
}

int16_t ScreenServices::write_text_at(std::string_view text, uint8_t attribute, uint8_t row, uint8_t column) {
    if (screen.mode_class != text_class) return wrong_mode;
    StackBlock copy(machine_, uint16_t(text.size()));
    machine_.mem.write_block(copy.address().segment, copy.address().offset,
                             std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    pc::Cpu& cpu = machine_.cpu;
    cpu.ax = 0x1301;  // write string, one attribute, cursor moved behind the text
    cpu.set_bh(screen.active_page);
    cpu.set_bl(attribute);
    cpu.cx = uint16_t(text.size());
    cpu.set_dh(row);
    cpu.set_dl(column);
    cpu.es = copy.address().segment;
    cpu.bp = copy.address().offset;
    machine_.interrupt(0x10);
    return service_done;
}

uint16_t ScreenServices::wait_key() {
    machine_.cpu.set_ah(0x00);
    machine_.interrupt(0x16);
    return machine_.cpu.ax;
}

}  // namespace vidkaptr
