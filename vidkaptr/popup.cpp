// The pop-up: the switch to the grabber's stack, program prefix, disk
// transfer area and break handlers, the screen description, the grab, and
// everything put back.
#include "pc/bios_data.hpp"
#include "vidkaptr/grabber.hpp"

namespace vidkaptr {

namespace {

constexpr uint16_t copied_stack_bytes = 128;  // 64 words of the interrupted stack
constexpr uint8_t held_keys = 0x0F;           // right Shift, left Shift, Ctrl, Alt
constexpr uint8_t colours_in_state = 0x27;    // colours of the mode in the 1Bh state information

// One row of the mode table. colour_mask is the highest pixel value, so 03h stands for four
// colours; an entry with listed false sends the mode down the unlisted path.
struct ModeEntry {
    bool listed;
    uint8_t mode_class;
    uint8_t colour_mask;
    uint16_t segment;
};

// Modes 00h-13h; 0Bh and 0Ch are handled as unlisted modes.
constexpr ModeEntry mode_table[20] = {
    {true, text_class, 0x0F, 0xB800},     {true, text_class, 0x0F, 0xB800},
    {true, text_class, 0x0F, 0xB800},     {true, text_class, 0x0F, 0xB800},
    {true, graphics_class, 0x03, 0xB800}, {true, graphics_class, 0x03, 0xB800},
    {true, graphics_class, 0x01, 0xB800}, {true, text_class, 0x01, 0xB000},
    {true, graphics_class, 0x0F, 0xB000}, {true, graphics_class, 0x0F, 0xB000},
    {true, graphics_class, 0x03, 0xB000}, {false, 0, 0, 0},
    {false, 0, 0, 0},                     {true, graphics_class, 0x0F, 0xA000},
    {true, graphics_class, 0x0F, 0xA000}, {true, graphics_class, 0x01, 0xA000},
    {true, graphics_class, 0x0F, 0xA000}, {true, graphics_class, 0x01, 0xA000},
    {true, graphics_class, 0x0F, 0xA000}, {true, graphics_class, 0xFF, 0xA000},
};

// Ctrl-Break, Ctrl-C and critical error. popup() saves and restores them by index in an array of
// the same length.
constexpr std::array<uint8_t, 3> popup_vectors{0x1B, 0x23, 0x24};

}  // namespace

// The last word of the reserved block, as stacks grow down. With base 4000h and 594 paragraphs:
// 16384 + 9504 - 2 = 25886, or 651Eh.
pc::FarPtr Grabber::resident_stack_top() const {
    return {state_.stack_segment, uint16_t(state_.stack_base + state_.stack_paragraphs * 16 - 2)};
}

// Runs the grab as a program of its own inside the interrupted one, then undoes each change. The
// timer and idle hooks call it after system_busy() allows it.
void Grabber::popup() {
    pc::Cpu& c = m_.cpu;
    pc::Memory& mem = m_.mem;
    m_.cli();
    // Makes system_busy() nonzero at once, so the hooks start no second pop-up on the same stack.
    ++state_.popup_count;
    const pc::FarPtr interrupted{c.ss, c.sp};
    const pc::FarPtr top = resident_stack_top();
    // SS and SP change with interrupts off; one arriving between the two would push onto a mixed
    // address.
    c.ss = top.segment;
    c.sp = top.offset;
    m_.sti();

    const std::array<uint16_t*, 9> registers{&c.ax, &c.bx, &c.cx, &c.dx, &c.si, &c.di, &c.bp, &c.ds, &c.es};
    for (uint16_t* r : registers) m_.push(*r);
    // Makes room below the nine saved registers for a copy of the interrupted stack. The idle hook
    // can bring us here while DOS is inside a call, and our own DOS calls could disturb those
    // words.
    c.sp = uint16_t(c.sp - copied_stack_bytes);
    const uint16_t copy_at = c.sp;
    for (uint16_t i = 0; i < copied_stack_bytes; ++i)
        mem.write8(c.ss, uint16_t(copy_at + i), mem.read8(interrupted.segment, uint16_t(interrupted.offset + i)));

    services_.frame.visible = 0;
    std::array<pc::FarPtr, 3> saved_vectors{};
    for (std::size_t i = 0; i < popup_vectors.size(); ++i) {
        c.ax = uint16_t(0x3500 | popup_vectors[i]);
        m_.interrupt(0x21);
        saved_vectors[i] = {c.es, c.bx};
    }
    // A break or a disk error during the grab must not end the interrupted program. These calls
    // leave DS at the code segment.
    set_vector_through_dos(0x1B, {image_.code_segment, code::ignore_break});
    set_vector_through_dos(0x23, {image_.code_segment, code::ignore_break});
    set_vector_through_dos(0x24, {image_.code_segment, code::critical_error_handler});

    c.ax = 0x6200;
    m_.interrupt(0x21);
    const uint16_t interrupted_psp = c.bx;
    // DOS finds file handles through the current program prefix, so the grab file is opened in the
    // grabber's table and not in that of the interrupted program.
    c.ax = 0x5000;
    c.bx = state_.psp;
    m_.interrupt(0x21);
    c.ax = 0x2F00;
    m_.interrupt(0x21);
    const pc::FarPtr interrupted_dta{c.es, c.bx};

    // Must come before the frame reset and the grab: both work from this description, and the
    // palette reader picks its method by adapter and colour mask.
    build_screen_description();
    reset_frame(services_.frame, services_.screen);

    const bool text_mode = services_.screen.mode_class == text_class;
    const uint16_t cursor_shape = mem.read16(pc::bda::segment, pc::bda::cursor_shape);
    std::array<uint16_t, 8> cursor_positions{};
    if (text_mode)
        for (uint16_t i = 0; i < 8; ++i) cursor_positions[i] = mem.read16(pc::bda::segment, uint16_t(pc::bda::cursor_positions + 2 * i));

    c.ax = 0x1A00;
    c.ds = state_.program_dta.segment;
    c.dx = state_.program_dta.offset;
    m_.interrupt(0x21);
    c.ax = 0x0200;
    m_.interrupt(0x16);
    const uint8_t shift_flags = c.al();

    // The calls above moved DS, so the grab gets its own data segment back first.
    c.ds = state_.data_segment;
    GrabKernel kernel{services_, palette_, {state_.data_segment, data::grab_path}};
    state_.grab(kernel);

    // The keys held at the hotkey may have been released since, so their bits are cleared and the
    // rest restored: 46h (Caps Lock, Ctrl, left Shift) becomes 40h.
    mem.write8(pc::bda::segment, pc::bda::shift_flags, uint8_t(shift_flags & ~held_keys));
    if (text_mode) {
        mem.write16(pc::bda::segment, pc::bda::cursor_shape, cursor_shape);
        for (uint16_t i = 0; i < 8; ++i) mem.write16(pc::bda::segment, uint16_t(pc::bda::cursor_positions + 2 * i), cursor_positions[i]);
    }
    // The transfer area and prefix go back while the grabber's critical error and break handlers
    // are still in place.
    c.ax = 0x1A00;
    c.ds = interrupted_dta.segment;
    c.dx = interrupted_dta.offset;
    m_.interrupt(0x21);
    c.ax = 0x5000;
    c.bx = interrupted_psp;
    m_.interrupt(0x21);

    for (uint16_t i = 0; i < copied_stack_bytes; ++i)
        mem.write8(interrupted.segment, uint16_t(interrupted.offset + i), mem.read8(c.ss, uint16_t(copy_at + i)));
    services_.frame.visible = 0;
    for (std::size_t i = 0; i < popup_vectors.size(); ++i) set_vector_through_dos(popup_vectors[i], saved_vectors[i]);

    // Drops the stack copy, so SP points at the saved registers again; they are popped in reverse
    // order of the pushes.
    c.sp = uint16_t(copy_at + copied_stack_bytes);
    for (auto r = registers.rbegin(); r != registers.rend(); ++r) **r = m_.pop();
    m_.cli();
    c.ss = interrupted.segment;
    c.sp = interrupted.offset;
    // Lowered only once the interrupted stack is back and while interrupts are off, so no new
    // pop-up can claim the resident stack early.
    --state_.popup_count;
    m_.sti();
}

void Grabber::build_screen_description() {
    const pc::Memory& mem = m_.mem;
    ScreenDescription& s = services_.screen;
    // Size in pixels from character cells: in mode 12h, 29 + 1 = 30 rows of 16 lines give 480, and
    // 80 columns of 8 give 640.
    const uint16_t rows = uint16_t(mem.read8(pc::bda::segment, pc::bda::rows_minus_one) + 1);
    const uint16_t char_height = mem.read8(pc::bda::segment, pc::bda::char_height);
    s.height = uint16_t(rows * char_height);
    s.width = uint16_t(mem.read8(pc::bda::segment, pc::bda::columns) * 8);
    s.adapter = detect_adapter();
    s.video_mode = mem.read8(pc::bda::segment, pc::bda::video_mode);
    if (s.video_mode < std::size(mode_table) && mode_table[s.video_mode].listed) {
        const ModeEntry& e = mode_table[s.video_mode];
        s.mode_class = e.mode_class;
        s.colour_mask = e.colour_mask;
        s.video_segment = e.segment;
    } else {
        // A mode outside the table is taken as graphics at A000h, with its colours asked from the
        // adapter.
        s.mode_class = graphics_class;
        s.video_segment = 0xA000;
        s.colour_mask = unlisted_mode_colour_mask(s.adapter);
    }
    s.active_page = mem.read8(pc::bda::segment, pc::bda::active_page);
    s.regen_length = mem.read16(pc::bda::segment, pc::bda::regen_length);
    s.regen_start = mem.read16(pc::bda::segment, pc::bda::regen_start);
}

// The VGA's number of colours of the mode, less one (monochrome counts as
// two colours); 03h on the other adapters.
uint8_t Grabber::unlisted_mode_colour_mask(uint8_t adapter) {
    if (adapter != adapter_vga) return 0x03;
    read_video_state();
    // A count of 16 gives 0Fh and 256 gives FFh; 0 becomes 2 and gives 01h.
    uint16_t colours = m_.mem.read16(image_.code_segment, uint16_t(code::state_buffer + colours_in_state));
    if (colours == 0) colours = 2;
    return uint8_t(colours - 1);
}

// Video BIOS function 1Bh (functionality and state) into the state buffer of
// the code segment; returns AL, which is 1Bh only where the function exists.
uint8_t Grabber::read_video_state() {
    pc::Cpu& c = m_.cpu;
    // The service takes its buffer in ES:DI. Only ES is put back here; AX, BX and DI stay changed.
    const uint16_t es = c.es;
    c.ax = 0x1B00;
    c.bx = 0;
    c.es = image_.code_segment;
    c.di = code::state_buffer;
    m_.interrupt(0x10);
    c.es = es;
    return c.al();
}

// Tests from the newest adapter down, and the first match wins. It refills the state buffer on the
// way.
uint8_t Grabber::detect_adapter() {
    if (read_video_state() == 0x1B) return adapter_vga;
    if (m_.mem.read8(pc::bda::segment, pc::bda::ega_info) != 0) return adapter_ega;
    // Both initial video mode bits set mean a monochrome card; bit 7 of the status port, seen set
    // within 32768 reads, then selects Hercules over MDA.
    if (((m_.mem.read16(pc::bda::segment, pc::bda::equipment) >> 4) & 3) == 3) {
        for (int i = 0; i < 32768; ++i)
            if (m_.ports.in(0x3BA) & 0x80) return adapter_hercules;
        return adapter_mda;
    }
    return adapter_cga;
}

}  // namespace vidkaptr
