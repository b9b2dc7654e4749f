/*
 * Builds one constant table of modes per adapter, from which the two lookup functions answer. The
 * EGA table and the first twelve VGA entries come from one function, called with a different text
 * height.
 */
#include "pc/video_modes.hpp"

#include <array>

namespace pc {
namespace {

// These two names make the graphics column of the tables readable.
constexpr bool text = false;
constexpr bool gfx = true;

// number, graphics, columns, rows, char height, regen length, colours, segment, pages
constexpr std::array monochrome_modes{
    VideoMode{0x07, text, 80, 25, 14, 0x1000, 0, 0xB000, 1},
};

// The EGA and VGA tables take entries 4-6 from here by index, so modes 04h-06h must keep their
// places.
constexpr std::array cga_modes{
    VideoMode{0x00, text, 40, 25, 8, 0x0800, 16, 0xB800, 8},
    VideoMode{0x01, text, 40, 25, 8, 0x0800, 16, 0xB800, 8},
    VideoMode{0x02, text, 80, 25, 8, 0x1000, 16, 0xB800, 4},
    VideoMode{0x03, text, 80, 25, 8, 0x1000, 16, 0xB800, 4},
    VideoMode{0x04, gfx, 40, 25, 8, 0x4000, 4, 0xB800, 1},
    VideoMode{0x05, gfx, 40, 25, 8, 0x4000, 4, 0xB800, 1},
    VideoMode{0x06, gfx, 80, 25, 8, 0x4000, 2, 0xB800, 1},
};

// The modes an EGA and a VGA share; their text modes differ in character height.
constexpr std::array<VideoMode, 12> ega_and_vga_modes(uint8_t text_height) {
    // A text height of 14 gives 25 * 14 = 350 lines, 16 gives 400. Graphics modes keep their own
    // height on both adapters.
    return {
        VideoMode{0x00, text, 40, 25, text_height, 0x0800, 16, 0xB800, 8},
        VideoMode{0x01, text, 40, 25, text_height, 0x0800, 16, 0xB800, 8},
        VideoMode{0x02, text, 80, 25, text_height, 0x1000, 16, 0xB800, 8},
        VideoMode{0x03, text, 80, 25, text_height, 0x1000, 16, 0xB800, 8},
        cga_modes[4],
        cga_modes[5],
        cga_modes[6],
        VideoMode{0x07, text, 80, 25, text_height, 0x1000, 0, 0xB000, 8},
        VideoMode{0x0D, gfx, 40, 25, 8, 0x2000, 16, 0xA000, 8},
        VideoMode{0x0E, gfx, 80, 25, 8, 0x4000, 16, 0xA000, 4},
        VideoMode{0x0F, gfx, 80, 25, 14, 0x8000, 0, 0xA000, 2},
        VideoMode{0x10, gfx, 80, 25, 14, 0x8000, 16, 0xA000, 2},
    };
}

constexpr std::array ega_modes = ega_and_vga_modes(14);

constexpr std::array<VideoMode, 15> vga_modes = [] {
    std::array<VideoMode, 15> modes{};
    const std::array shared = ega_and_vga_modes(16);
    // The shared modes fill places 0-11 and end with 10h, so adding 11h-13h behind them keeps the
    // numbers ascending.
    for (std::size_t i = 0; i < shared.size(); ++i) modes[i] = shared[i];
    modes[12] = VideoMode{0x11, gfx, 80, 30, 16, 0xA000, 2, 0xA000, 1};
    modes[13] = VideoMode{0x12, gfx, 80, 30, 16, 0xA000, 16, 0xA000, 1};
    // 40 * 8 by 25 * 8 is 320 x 200, at one byte per pixel 64000 = FA00h bytes.
    modes[14] = VideoMode{0x13, gfx, 40, 25, 8, 0xFA00, 256, 0xA000, 1};
    return modes;
}();

}  // namespace

// The span refers to static tables, so it stays valid for the whole run.
std::span<const VideoMode> standard_modes(Adapter adapter) {
    switch (adapter) {
    case Adapter::mda:
    case Adapter::hercules: return monochrome_modes;
    case Adapter::cga: return cga_modes;
    case Adapter::ega: return ega_modes;
    case Adapter::vga: return vga_modes;
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<VideoMode> find_standard_mode(Adapter adapter, uint8_t number) {
    for (const VideoMode& mode : standard_modes(adapter))
        if (mode.number == number) return mode;
    return std::nullopt;
}

}  // namespace pc
