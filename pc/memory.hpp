// The 1 MiB of real-mode memory. Words are little-endian; a word or a far
// pointer that straddles the top of memory continues at address 0, as on a PC.
// A far pointer in memory is its offset word followed by its segment word.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/address.hpp"

namespace pc {

class Memory {
public:
    Memory() : bytes_(memory_size, 0) {}

    uint8_t byte(uint32_t address) const { return bytes_[address & (memory_size - 1)]; }
    void set_byte(uint32_t address, uint8_t value) { bytes_[address & (memory_size - 1)] = value; }

    uint8_t read8(uint16_t seg, uint16_t off) const { return byte(linear(seg, off)); }
    uint16_t read16(uint16_t seg, uint16_t off) const;
    FarPtr read_far(uint16_t seg, uint16_t off) const;
    void write8(uint16_t seg, uint16_t off, uint8_t value) { set_byte(linear(seg, off), value); }
    void write16(uint16_t seg, uint16_t off, uint16_t value);
    void write_far(uint16_t seg, uint16_t off, FarPtr value);

    // Block transfers at seg:off, byte by byte through the wrap.
    void read_block(uint16_t seg, uint16_t off, std::span<uint8_t> out) const;
    void write_block(uint16_t seg, uint16_t off, std::span<const uint8_t> in);
    void write_text(uint16_t seg, uint16_t off, std::string_view text);  // adds the terminating 0
    std::string read_text(uint16_t seg, uint16_t off, std::size_t max = 0xFFFF) const;  // up to the 0
    void fill(uint16_t seg, uint16_t off, uint32_t count, uint8_t value);

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace pc
