// The installer: version test, the search for a resident copy, the
// resident state, the hooks, the prompt and the end that stays resident.
#include "pc/dos.hpp"
#include "vidkaptr/grabber.hpp"

namespace vidkaptr {

namespace {

constexpr uint16_t min_dos_version = 3 * 256 + 10;
constexpr uint16_t first_searched = 0xA001;
constexpr uint16_t stack_margin = 0x0100;  // kept free below the program's own stack pointer

}  // namespace

int16_t Grabber::tsr_install(GrabRoutine grab, uint16_t mask, uint16_t stack_paragraphs,
                             void (Grabber::*prompt)()) {
    pc::Cpu& c = m_.cpu;
    c.ax = 0x3000;
    m_.interrupt(0x21);
    const uint16_t version = uint16_t(c.al() * 256 + c.ah());
    if (version < min_dos_version) return dos_too_old;
    state_.dos_version = version;

    const uint16_t cs = image_.code_segment;
    m_.mem.write16(cs, code::banner, uint16_t(~m_.mem.read16(cs, code::banner)));
    if (signature_found()) return already_installed;

    state_.data_segment = c.ds;
    state_.stack_segment = c.ss;
    state_.grab = std::move(grab);
    state_.hotkey_mask = mask;
    state_.stack_paragraphs = stack_paragraphs;
    state_.disabled = 0;
    c.ax = 0x2F00;
    m_.interrupt(0x21);
    state_.program_dta = {c.es, c.bx};
    c.ax = 0x3400;
    m_.interrupt(0x21);
    state_.busy_flag = {c.es, c.bx};
    state_.critical_error_flag = {c.es, uint16_t(c.bx - 1)};

    if (!reserve_resident_stack()) return no_stack_memory;

    c.ax = 0x6200;
    m_.interrupt(0x21);
    state_.psp = c.bx;

    set_hooks();

    c.es = m_.mem.read16(state_.psp, pc::psp::environment);
    c.ax = 0x4900;
    m_.interrupt(0x21);

    state_.hotkey_request = 0;
    state_.popup_count = 0;
    services_.frame.visible = 0;

    c.ds = state_.data_segment;
    (this->*prompt)();

    c.ax = 0x3100;
    c.dx = uint16_t((state_.stack_base + 15) / 16 + (state_.data_segment - state_.psp) + state_.stack_paragraphs);
    m_.interrupt(0x21);
    return 0;  // not reached: DOS keeps the program and resumes its parent
}

// The first 20 bytes of the own banner, compared at the banner offset of
// every segment from A001h up through FFFFh and on from 0000h to just below
// the own code segment.
bool Grabber::signature_found() {
    const uint16_t cs = image_.code_segment;
    std::array<uint8_t, code::signature_length> own{}, other{};
    m_.mem.read_block(cs, code::banner, own);
    for (uint16_t s = first_searched; s != cs; ++s) {
        m_.mem.read_block(s, code::banner, other);
        if (other == own) return true;
    }
    return false;
}

// 594 paragraphs from the free part of the data segment, between the heap
// break and the program's stack.
bool Grabber::reserve_resident_stack() {
    const uint32_t bytes = uint32_t(state_.stack_paragraphs) * 16;
    const uint32_t base = heap_break_;
    if (base + bytes + stack_margin > m_.cpu.sp) return false;
    state_.stack_base = uint16_t(base);
    heap_break_ = uint16_t(base + bytes);
    return true;
}

void Grabber::set_hooks() {
    pc::Cpu& c = m_.cpu;
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        c.ax = uint16_t(0x3500 | hooks[i].vector);
        m_.interrupt(0x21);
        state_.saved_vectors[i] = {c.es, c.bx};
    }
    const uint16_t ds = c.ds;
    for (const Hook& hook : hooks) set_vector_through_dos(hook.vector, {image_.code_segment, hook.entry});
    c.ds = ds;
}

void Grabber::set_vector_through_dos(uint8_t vector, pc::FarPtr at) {
    pc::Cpu& c = m_.cpu;
    c.ax = uint16_t(0x2500 | vector);
    c.ds = at.segment;
    c.dx = at.offset;
    m_.interrupt(0x21);
}

}  // namespace vidkaptr
