// The multiplex interface C4h: the resident side (installed check and
// removal of itself) and the removal client of a copy started with "-D".
#include "pc/dos.hpp"
#include "vidkaptr/grabber.hpp"

namespace vidkaptr {

namespace {

constexpr std::size_t multiplex_slot = 7;  // 2Fh in hook order
constexpr uint8_t installed_check = 0x00;
constexpr uint8_t removal = 0x01;
constexpr uint8_t installed = 0xFF;
constexpr uint8_t refused = 0x03;

}  // namespace

pc::Return Grabber::multiplex_hook() {
    pc::Cpu& c = m_.cpu;
    if (c.ah() != multiplex_number) return m_.jump(state_.saved_vectors[multiplex_slot]);
    m_.sti();
    if (state_.in_multiplex) return pc::Return::interrupt;
    state_.in_multiplex = 1;
    if (c.al() == installed_check) {
        c.set_al(installed);
    } else if (c.al() == removal && state_.popup_count == 0) {
        state_.caller_terminate = {c.bx, c.dx};
        tsr_remove_resident();
    }
    state_.in_multiplex = 0;
    return pc::Return::interrupt;
}

bool Grabber::vector_is_ours(std::size_t hook_index) const {
    pc::FarPtr v = m_.vector(hooks[hook_index].vector);
    return v.segment == image_.code_segment && v.offset == hooks[hook_index].entry;
}

// Refused (AL = 03h) when a later program holds one of the eight vectors;
// otherwise the vectors go back and the copy ends itself, DOS resuming the
// caller at the terminate address it gave.
void Grabber::tsr_remove_resident() {
    pc::Cpu& c = m_.cpu;
    state_.caller_stack = {c.ss, c.sp};
    const pc::FarPtr top = resident_stack_top();
    c.ss = top.segment;
    c.sp = top.offset;
    int taken_over = 0;
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (!vector_is_ours(i)) ++taken_over;
    state_.disabled = 0x0F;
    if (taken_over != 0) {
        c.ss = state_.caller_stack.segment;
        c.sp = state_.caller_stack.offset;
        c.set_al(refused);
        return;
    }
    for (std::size_t i = 0; i < hooks.size(); ++i) set_vector_through_dos(hooks[i].vector, state_.saved_vectors[i]);
    c.ax = 0x6200;
    m_.interrupt(0x21);
    state_.caller_psp = c.bx;
    m_.mem.write16(state_.psp, pc::psp::parent, state_.caller_psp);
    m_.mem.write_far(state_.psp, pc::psp::terminate_address, state_.caller_terminate);
    c.ax = 0x5000;
    c.bx = state_.psp;
    m_.interrupt(0x21);
    c.ax = 0x4C00;
    m_.interrupt(0x21);
}

// 1: nobody removed anything; 2: the resident copy removed itself; 3: it refused.
int16_t Grabber::tsr_remove() {
    pc::Cpu& c = m_.cpu;
    const uint16_t cs = image_.code_segment;
    m_.mem.write16(cs, code::client_save, c.ss);
    m_.mem.write16(cs, code::client_save + 2, c.sp);
    m_.mem.write16(cs, code::client_save + 4, c.ds);
    m_.mem.write16(cs, code::client_save + 6, c.es);
    c.ax = uint16_t(multiplex_number << 8 | removal);
    c.bx = cs;
    c.dx = code::removal_return_point;
    const bool removed = m_.interrupt_resumable(0x2F, {cs, code::removal_return_point});
    const int16_t result = removed ? int16_t(2) : int16_t(int8_t(c.al()));
    c.ds = m_.mem.read16(cs, code::client_save + 4);
    c.es = m_.mem.read16(cs, code::client_save + 6);
    c.ss = m_.mem.read16(cs, code::client_save);
    c.sp = m_.mem.read16(cs, code::client_save + 2);
    return result;
}

}  // namespace vidkaptr
