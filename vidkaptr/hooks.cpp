// The interrupt hooks and the busy test of the resident kernel.
#include "pc/bios_data.hpp"
#include "vidkaptr/grabber.hpp"

namespace vidkaptr {

namespace {

constexpr std::size_t timer_slot = 0, keyboard_slot = 1, idle_slot = 5, dos_slot = 6;
constexpr uint8_t renewed_request = 10;
constexpr uint8_t last_console_function = 0x0C;

}  // namespace

pc::Return Grabber::hotkey_hook() {
    m_.call_handler(state_.saved_vectors[keyboard_slot]);
    m_.cli();
    if ((m_.mem.read16(pc::bda::segment, pc::bda::shift_flags) & state_.hotkey_mask) == state_.hotkey_mask)
        state_.hotkey_request = renewed_request;
    return pc::Return::interrupt;
}

pc::Return Grabber::timer_hook() {
    m_.call_handler(state_.saved_vectors[timer_slot]);
    m_.cli();
    if (state_.in_timer || state_.hotkey_request == 0) {
        m_.sti();
        return pc::Return::interrupt;
    }
    state_.in_timer = 1;
    m_.sti();
    if (system_busy() == 0) {
        popup();
        m_.cli();
        state_.hotkey_request = 1;
    }
    m_.cli();
    --state_.hotkey_request;
    state_.in_timer = 0;
    m_.sti();
    return pc::Return::interrupt;
}

pc::Return Grabber::idle_hook() {
    m_.call_handler(state_.saved_vectors[idle_slot]);
    m_.cli();
    if (state_.in_idle || state_.hotkey_request == 0) {
        m_.sti();
        return pc::Return::interrupt;
    }
    state_.in_idle = 1;
    m_.sti();
    const uint16_t busy = system_busy();
    if ((busy >> 8) <= 1 && (busy & 0xFF) == 0) {
        state_.hotkey_request = 0;
        popup();
    }
    state_.in_idle = 0;
    return pc::Return::interrupt;
}

// Counts the service in progress around a call of the previous handler
// made with the caller's flags.
pc::Return Grabber::bios_hook(uint8_t hook_index, uint8_t& counter, pc::Return how) {
    ++counter;
    m_.call_handler(state_.saved_vectors[hook_index], m_.frame_flags());
    --counter;
    return how;
}

pc::Return Grabber::int21_hook() {
    pc::Cpu& c = m_.cpu;
    if (state_.popup_count == 0 || !state_.in_idle || c.ah() > last_console_function)
        return m_.jump(state_.saved_vectors[dos_slot]);
    const pc::FarPtr flag = state_.critical_error_flag;
    m_.mem.write8(flag.segment, flag.offset, 0xFF);
    m_.call_handler(state_.saved_vectors[dos_slot], m_.frame_flags());
    m_.mem.write8(flag.segment, flag.offset, 0x00);
    return pc::Return::far_keep_flags;
}

// 0 when a pop-up may start: the low byte gathers the interrupts in
// service, the BIOS counters and the grabber's own flags with DOS's
// critical-error flag; the high byte is DOS's busy flag. The emulated
// controller answers at once, so no pause is made before the read.
uint16_t Grabber::system_busy() {
    m_.ports.out(0x20, 0x0B);
    uint8_t low = m_.ports.in(0x20);
    low |= state_.video_count | state_.disk_count | state_.keyboard_count | state_.in_multiplex |
           state_.disabled | state_.popup_count | dos_byte(state_.critical_error_flag);
    return uint16_t(dos_byte(state_.busy_flag) << 8 | low);
}

}  // namespace vidkaptr
