// The keyboard: the controller that hands scan codes to port 60h with
// interrupt request 1, and the BIOS keyboard services that turn them into
// shift flags and buffered keys.
//
// int 09h reads port 60h, keeps the shift flags at 0040:0017/0018 (Shift,
// Ctrl, Alt held; Scroll, Num, Caps Lock and Insert toggled on a press),
// stores the key word (scan code high, character low) of other presses in
// the 16-word buffer at 0040:001E, calls int 1Bh on Ctrl+Break, and ends the
// interrupt at the controller. int 16h function 00h waits for and removes a
// key, 01h reports one (zero flag clear) without removing it, 02h returns the
// shift-flags byte, 05h stores a key word (CX) as if typed. It returns with a
// far return that keeps the flags it produced.
#pragma once

#include <cstdint>
#include <deque>

#include "pc/clock.hpp"

namespace pc {

class Machine;

// Scan codes (set 1) of the keys the scenarios use; a release is code | 80h.
namespace scan {
inline constexpr uint8_t escape = 0x01;
inline constexpr uint8_t backspace = 0x0E;
inline constexpr uint8_t tab = 0x0F;
inline constexpr uint8_t enter = 0x1C;
inline constexpr uint8_t ctrl = 0x1D;
inline constexpr uint8_t left_shift = 0x2A;
inline constexpr uint8_t right_shift = 0x36;
inline constexpr uint8_t alt = 0x38;
inline constexpr uint8_t space = 0x39;
inline constexpr uint8_t caps_lock = 0x3A;
inline constexpr uint8_t f1 = 0x3B;
inline constexpr uint8_t num_lock = 0x45;
inline constexpr uint8_t scroll_lock = 0x46;  // with Ctrl: Break
inline constexpr uint8_t insert = 0x52;
inline constexpr uint8_t release = 0x80;
}  // namespace scan

// The scan code of the key that types the character C unshifted or shifted
// (letters, digits, punctuation, Enter, Escape, Backspace, Tab, space); 0 when none.
uint8_t scan_of_char(unsigned char c, bool* shifted = nullptr);

class KeyboardController {
public:
    void attach(Machine& machine);
    // A scan code arriving now: queued for port 60h, IRQ 1 raised.
    void receive(uint8_t code);
    // Press now, release later; at a time of the virtual clock.
    void press_at(Time at, uint8_t scan_code);
    void release_at(Time at, uint8_t scan_code);
    // Presses and releases the key for character C at AT (with left Shift when needed).
    void type_at(Time at, unsigned char c);

private:
    uint8_t read_data();
    Machine* machine_ = nullptr;
    std::deque<uint8_t> queue_;
    uint8_t last_ = 0;
};

// Installs int 09h and int 16h and clears the key buffer.
void install_keyboard_bios(Machine& machine);

// Stores a key word in the BIOS buffer as int 16h function 05h does; false when full.
bool store_key(Machine& machine, uint16_t key);

}  // namespace pc
