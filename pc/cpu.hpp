// The registers and flags of the emulated 8086. No instruction is executed:
// native routines read and set them as their interrupt interfaces say.
#pragma once

#include <cstdint>

namespace pc {

namespace flag {
// Masks for the bits of the FLAGS word, to be used with test and set.
inline constexpr uint16_t carry = 0x0001;
inline constexpr uint16_t zero = 0x0040;
inline constexpr uint16_t sign = 0x0080;
inline constexpr uint16_t trap = 0x0100;
inline constexpr uint16_t interrupt = 0x0200;
inline constexpr uint16_t direction = 0x0400;
// Bits 12-15 and bit 1. Interrupt is not among them, so a fresh Cpu starts with interrupts
// disabled.
inline constexpr uint16_t reset_value = 0xF002;  // the bits an 8086 always shows
}  // namespace flag

// The 16-bit registers are the only storage. The byte accessors cut out or replace one half, so AX
// and AL/AH cannot disagree.
struct Cpu {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, bp = 0, sp = 0;
    uint16_t cs = 0, ip = 0, ds = 0, es = 0, ss = 0;
    uint16_t flags = flag::reset_value;

    uint8_t al() const { return uint8_t(ax); }
    uint8_t ah() const { return uint8_t(ax >> 8); }
    uint8_t bl() const { return uint8_t(bx); }
    uint8_t bh() const { return uint8_t(bx >> 8); }
    uint8_t cl() const { return uint8_t(cx); }
    uint8_t ch() const { return uint8_t(cx >> 8); }
    uint8_t dl() const { return uint8_t(dx); }
    uint8_t dh() const { return uint8_t(dx >> 8); }
    void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
    // Keeps the low byte: with AX 1234h, set_ah(0x4C) gives 4C34h.
    void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
    void set_bl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
    void set_bh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
    void set_cl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
    void set_ch(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
    void set_dl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
    void set_dh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }

    // With a mask of several bits, one set bit is enough for true.
    bool test(uint16_t f) const { return (flags & f) != 0; }
    // Changes just the bits in the mask; the other flags keep their values.
    void set(uint16_t f, bool on) { flags = on ? uint16_t(flags | f) : uint16_t(flags & ~f); }
    bool carry() const { return test(flag::carry); }
    void set_carry(bool on) { set(flag::carry, on); }
};

}  // namespace pc
