// Real-mode addresses: a segment and an offset, 20-bit linear addresses that
// wrap at 1 MiB (segment FFFFh plus an offset of 10h or more lands in low memory).
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint32_t memory_size = 1u << 20;

struct FarPtr {
    uint16_t segment = 0;
    uint16_t offset = 0;
    friend bool operator==(const FarPtr&, const FarPtr&) = default;
};

inline constexpr uint32_t linear(uint16_t segment, uint16_t offset) {
    return ((uint32_t{segment} << 4) + offset) & (memory_size - 1);
}
inline constexpr uint32_t linear(FarPtr p) { return linear(p.segment, p.offset); }

}  // namespace pc
