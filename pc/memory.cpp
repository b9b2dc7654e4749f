/*
 * Moves bytes, words, far pointers, blocks and text between native code and emulated memory. Each
 * access turns its segment and offset into a linear address once and counts on from there, so data
 * running past offset FFFFh continues upward instead of wrapping within the segment. Far pointers
 * are the exception, as they consist of two separate word accesses.
 */
#include "pc/memory.hpp"

namespace pc {

uint16_t Memory::read16(uint16_t seg, uint16_t off) const {
    uint32_t a = linear(seg, off);
    // Low byte first: 34h followed by 12h reads as 1234h.
    return uint16_t(byte(a) | (byte(a + 1) << 8));
}

FarPtr Memory::read_far(uint16_t seg, uint16_t off) const {
    return {read16(seg, uint16_t(off + 2)), read16(seg, off)};
}

void Memory::write16(uint16_t seg, uint16_t off, uint16_t value) {
    uint32_t a = linear(seg, off);
    set_byte(a, uint8_t(value));
    set_byte(a + 1, uint8_t(value >> 8));
}

void Memory::write_far(uint16_t seg, uint16_t off, FarPtr value) {
    // The offset comes first in memory and the segment two bytes later, the layout of the
    // interrupt vector table.
    write16(seg, off, value.offset);
    write16(seg, uint16_t(off + 2), value.segment);
}

void Memory::read_block(uint16_t seg, uint16_t off, std::span<uint8_t> out) const {
    uint32_t a = linear(seg, off);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = byte(a + uint32_t(i));
}

void Memory::write_block(uint16_t seg, uint16_t off, std::span<const uint8_t> in) {
    uint32_t a = linear(seg, off);
    for (std::size_t i = 0; i < in.size(); ++i) set_byte(a + uint32_t(i), in[i]);
}

void Memory::write_text(uint16_t seg, uint16_t off, std::string_view text) {
    uint32_t a = linear(seg, off);
    for (std::size_t i = 0; i < text.size(); ++i) set_byte(a + uint32_t(i), uint8_t(text[i]));
    // The closing zero takes one byte more than the text's length.
    set_byte(a + uint32_t(text.size()), 0);
}

std::string Memory::read_text(uint16_t seg, uint16_t off, std::size_t max) const {
    std::string text;
    uint32_t a = linear(seg, off);
    // Stops at a zero byte or after MAX bytes, so unterminated text cannot run on.
    for (std::size_t i = 0; i < max; ++i) {
        uint8_t c = byte(a + uint32_t(i));
        if (c == 0) break;
        text += char(c);
    }
    return text;
}

void Memory::fill(uint16_t seg, uint16_t off, uint32_t count, uint8_t value) {
    uint32_t a = linear(seg, off);
    for (uint32_t i = 0; i < count; ++i) set_byte(a + i, value);
}

}  // namespace pc
