// The video modes the emulated BIOS can set, with the geometry it records in
// the BIOS data area when it sets one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace pc {

enum class Adapter : uint8_t { mda, hercules, cga, ega, vga };

struct VideoMode {
    uint8_t number = 0;
    bool graphics = false;
    uint8_t columns = 0;       // text columns (BIOS data area 004Ah)
    uint8_t rows = 0;          // text rows (BIOS data area 0084h holds rows - 1)
    uint8_t char_height = 0;   // scan lines of a character (0085h)
    uint16_t regen_length = 0; // bytes of one display page (004Ch)
    uint16_t colours = 0;      // colours shown at once; 0 monochrome
    uint16_t segment = 0;      // screen memory
    uint8_t pages = 1;         // display pages

    int32_t width() const { return int32_t{columns} * 8; }
    int32_t height() const { return int32_t{rows} * char_height; }
};

// The modes the BIOS of the adapter sets, lowest number first.
std::span<const VideoMode> standard_modes(Adapter adapter);

// The adapter's own mode of that number, if it has one.
std::optional<VideoMode> find_standard_mode(Adapter adapter, uint8_t number);

}  // namespace pc
