/*
 * Carries a key from a scheduled press to the program that reads it. The controller queues scan
 * codes and requests IRQ 1; the int 09h routine reads one code per interrupt, updates the shift
 * flags and stores key words in a ring buffer, which the int 16h routine empties. The two routines
 * share only the BIOS data area in emulated memory, so a program that changes the flags or
 * pointers there affects both. The controller must be attached to a machine before it receives
 * codes, and the BIOS part must be installed before the first interrupt.
 */
#include "pc/keyboard.hpp"

#include <cctype>
#include <cstring>

#include "pc/bios_data.hpp"
#include "pc/machine.hpp"

namespace pc {

namespace {

// Characters of the main keys by scan code, unshifted and shifted.
struct KeyChars {
    uint8_t scan;
    char normal;
    char shifted;
};
// Keys that give no character, such as F1, are absent; key_word handles them by scan code. Where
// both characters are equal, as for Enter, scan_of_char reports no Shift.
constexpr KeyChars key_chars[] = {
    {0x01, 0x1B, 0x1B}, {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'},
    {0x06, '5', '%'}, {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('},
    {0x0B, '0', ')'}, {0x0C, '-', '_'}, {0x0D, '=', '+'}, {0x0E, 0x08, 0x08}, {0x0F, 0x09, 0x09},
    {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'}, {0x14, 't', 'T'},
    {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'}, {0x18, 'o', 'O'}, {0x19, 'p', 'P'},
    {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1C, 0x0D, 0x0D}, {0x1E, 'a', 'A'}, {0x1F, 's', 'S'},
    {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'}, {0x24, 'j', 'J'},
    {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'}, {0x2F, 'v', 'V'},
    {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'}, {0x34, '.', '>'},
    {0x35, '/', '?'}, {0x39, ' ', ' '},
};

const KeyChars* chars_of(uint8_t scan) {
    for (const KeyChars& k : key_chars)
        if (k.scan == scan) return &k;
    return nullptr;
}

uint8_t read_flags(Machine& m, uint16_t at) { return m.mem.read8(bda::segment, at); }
void write_flags(Machine& m, uint16_t at, uint8_t v) { m.mem.write8(bda::segment, at, v); }

void set_bit(Machine& m, uint16_t at, uint8_t bit, bool on) {
    uint8_t v = read_flags(m, at);
    write_flags(m, at, on ? uint8_t(v | bit) : uint8_t(v & ~bit));
}

// A toggle key: the state flips on a press that is not a repeat.
void toggle_key(Machine& m, uint8_t bit, bool released) {
    // The second flags byte remembers that the key is down, in the same bit position as the toggle
    // state. A held key sends its press code repeatedly; only the first finds this bit clear and
    // flips the state.
    bool held = (read_flags(m, bda::shift_flags_2) & bit) != 0;
    if (!released && !held) write_flags(m, bda::shift_flags, uint8_t(read_flags(m, bda::shift_flags) ^ bit));
    set_bit(m, bda::shift_flags_2, bit, !released);
}

// Slots are two bytes wide. The bounds are read from memory each time, so the ring follows
// whatever limits are stored there.
uint16_t next_slot(Machine& m, uint16_t slot) {
    slot = uint16_t(slot + 2);
    return slot >= m.mem.read16(bda::segment, bda::kb_buffer_end) ? m.mem.read16(bda::segment, bda::kb_buffer_start)
                                                                   : slot;
}

bool buffer_empty(Machine& m) {
    return m.mem.read16(bda::segment, bda::kb_head) == m.mem.read16(bda::segment, bda::kb_tail);
}

uint16_t take_key(Machine& m, bool remove) {
    // The buffer must not be empty: this reads the slot at the head without checking.
    uint16_t head = m.mem.read16(bda::segment, bda::kb_head);
    uint16_t key = m.mem.read16(bda::segment, head);
    if (remove) m.mem.write16(bda::segment, bda::kb_head, next_slot(m, head));
    return key;
}

// The key word of a press of SCAN with the current shift flags; 0 for none.
uint16_t key_word(Machine& m, uint8_t scan) {
    uint8_t flags = read_flags(m, bda::shift_flags);
    const KeyChars* k = chars_of(scan);
    uint16_t high = uint16_t(scan << 8);
    // Alt is tested first, so it overrides Shift and Ctrl and leaves the character byte 0: Alt+A
    // gives 1E00h.
    if (flags & bda::shift::alt) return high;
    if (!k) return (scan >= 0x3B && scan <= 0x53) ? high : 0;  // function, cursor and keypad keys
    bool shifted = (flags & (bda::shift::left_shift | bda::shift::right_shift)) != 0;
    // Caps Lock affects letters only, and Shift cancels it: with both, A gives 'a' while 1 still
    // gives '!'.
    if (std::isalpha(static_cast<unsigned char>(k->normal)) && (flags & bda::shift::caps_lock)) shifted = !shifted;
    char c = shifted ? k->shifted : k->normal;
    if (flags & bda::shift::ctrl) {
        // Keeping the low five bits gives the same control code for either case: Ctrl+C is 43h or
        // 63h, both 03h, so the key word is 2E03h.
        if (std::isalpha(static_cast<unsigned char>(c))) c = char(c & 0x1F);
        else if (scan == scan::enter) c = 0x0A;
        else if (scan == scan::backspace) c = 0x7F;
        else return 0;
    }
    return uint16_t(high | static_cast<unsigned char>(c));
}

void ctrl_break(Machine& m) {
    write_flags(m, bda::break_flag, 0x80);
    // Moving the head to the tail drops the keys typed so far. This also guarantees room for the
    // zero word stored next.
    m.mem.write16(bda::segment, bda::kb_head, m.mem.read16(bda::segment, bda::kb_tail));
    store_key(m, 0x0000);
    m.interrupt(0x1B);
}

void handle_scan_code(Machine& m, uint8_t code) {
    bool released = (code & scan::release) != 0;
    uint8_t scan = uint8_t(code & 0x7F);
    switch (scan) {
    case scan::left_shift: set_bit(m, bda::shift_flags, bda::shift::left_shift, !released); return;
    case scan::right_shift: set_bit(m, bda::shift_flags, bda::shift::right_shift, !released); return;
    case scan::ctrl:
        set_bit(m, bda::shift_flags, bda::shift::ctrl, !released);
        set_bit(m, bda::shift_flags_2, 0x01, !released);
        return;
    case scan::alt:
        set_bit(m, bda::shift_flags, bda::shift::alt, !released);
        set_bit(m, bda::shift_flags_2, 0x02, !released);
        return;
    case scan::caps_lock: toggle_key(m, bda::shift::caps_lock, released); return;
    case scan::num_lock: toggle_key(m, bda::shift::num_lock, released); return;
    case scan::scroll_lock:
        // With Ctrl down the key is Break and leaves the Scroll Lock state alone.
        if (read_flags(m, bda::shift_flags) & bda::shift::ctrl) {
            if (!released) ctrl_break(m);
        } else {
            toggle_key(m, bda::shift::scroll_lock, released);
        }
        return;
    case scan::insert:
        // Unlike the other toggles, Insert goes on to store a key word as well, 5200h without Alt.
        toggle_key(m, bda::shift::insert, released);
        break;
    default:
        break;
    }
    if (released) return;
    uint16_t key = key_word(m, scan);
    if (key != 0) store_key(m, key);
}

Return keyboard_interrupt(Machine& m) {
    handle_scan_code(m, m.ports.in(0x60));
    // The end-of-interrupt command comes after the key is handled; without it the controller would
    // hold back further keyboard interrupts.
    m.ports.out(0x20, 0x20);
    return Return::interrupt;
}

Return keyboard_service(Machine& m) {
    // The software interrupt cleared IF, and keys reach the buffer only through int 09h, so
    // interrupts must be on again before waiting. The far return keeps the flags, so the caller
    // also gets IF set.
    m.sti();
    switch (m.cpu.ah()) {
    case 0x00:
    case 0x10:
        while (buffer_empty(m)) m.wait_for_event();
        m.cpu.ax = take_key(m, true);
        break;
    case 0x01:
    case 0x11:
        // When the buffer is empty, the zero flag is set and AX stays as the caller left it.
        m.cpu.set(flag::zero, buffer_empty(m));
        if (!buffer_empty(m)) m.cpu.ax = take_key(m, false);
        break;
    case 0x02:
    case 0x12:
        m.cpu.set_al(read_flags(m, bda::shift_flags));
        break;
    case 0x05:
        m.cpu.set_al(store_key(m, m.cpu.cx) ? 0 : 1);
        break;
    default:
        break;
    }
    return Return::far_keep_flags;
}

}  // namespace

uint8_t scan_of_char(unsigned char c, bool* shifted) {
    // Enter is listed as a carriage return, so a line feed is mapped to it first.
    if (c == '\n') c = '\r';
    for (const KeyChars& k : key_chars) {
        if (static_cast<unsigned char>(k.normal) == c || static_cast<unsigned char>(k.shifted) == c) {
            if (shifted) *shifted = static_cast<unsigned char>(k.normal) != c;
            return k.scan;
        }
    }
    return 0;
}

void KeyboardController::attach(Machine& machine) {
    machine_ = &machine;
    // The port handler keeps a pointer to this controller, which must therefore stay at the same
    // address while the ports are in use.
    machine.ports.on_read(0x60, [this] { return read_data(); });
}

void KeyboardController::receive(uint8_t code) {
    queue_.push_back(code);
    // Only a code that finds the queue empty raises the interrupt; read_data requests one for each
    // code behind it. If 2Ah and 02h arrive together, reading 2Ah requests the interrupt for 02h.
    if (queue_.size() == 1) machine_->raise_irq(1);
}

uint8_t KeyboardController::read_data() {
    if (!queue_.empty()) {
        last_ = queue_.front();
        queue_.pop_front();
        // This only requests the interrupt, so no handler starts in the middle of the port read.
        if (!queue_.empty()) machine_->pic.request(1);
    }
    return last_;
}

void KeyboardController::press_at(Time at, uint8_t scan_code) {
    machine_->clock.schedule(at, [this, scan_code] { receive(scan_code); });
}

void KeyboardController::release_at(Time at, uint8_t scan_code) {
    machine_->clock.schedule(at, [this, scan_code] { receive(uint8_t(scan_code | scan::release)); });
}

void KeyboardController::type_at(Time at, unsigned char c) {
    bool shifted = false;
    uint8_t code = scan_of_char(c, &shifted);
    // Up to four events share one time, so the clock has to fire them in the order scheduled. 'A'
    // arrives as 2Ah, 1Eh, 9Eh, AAh.
    if (shifted) press_at(at, scan::left_shift);
    press_at(at, code);
    release_at(at, code);
    if (shifted) release_at(at, scan::left_shift);
}

bool store_key(Machine& m, uint16_t key) {
    uint16_t tail = m.mem.read16(bda::segment, bda::kb_tail);
    uint16_t next = next_slot(m, tail);
    // One slot stays free, because equal pointers mean empty: the 16 slots hold at most 15 keys.
    if (next == m.mem.read16(bda::segment, bda::kb_head)) return false;
    m.mem.write16(bda::segment, tail, key);
    m.mem.write16(bda::segment, bda::kb_tail, next);
    return true;
}

void install_keyboard_bios(Machine& m) {
    m.mem.write16(bda::segment, bda::kb_buffer_start, bda::kb_buffer);
    m.mem.write16(bda::segment, bda::kb_buffer_end, bda::kb_buffer + 32);
    m.mem.write16(bda::segment, bda::kb_head, bda::kb_buffer);
    m.mem.write16(bda::segment, bda::kb_tail, bda::kb_buffer);
    m.set_vector(0x09, m.bind_rom(keyboard_interrupt));
    m.set_vector(0x16, m.bind_rom(keyboard_service));
}

}  // namespace pc
