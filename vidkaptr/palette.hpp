// The palette reader: the VGA palette of the current mode as the grab file
// stores it, each intensity shifted left by 10 bits.
#pragma once

#include <array>
#include <cstdint>

#include "vidkaptr/screen_services.hpp"

namespace vidkaptr {

struct PaletteArrays {
    std::array<uint16_t, 256> red{};
    std::array<uint16_t, 256> green{};
    std::array<uint16_t, 256> blue{};
    uint16_t count = 0;  // 0 no VGA, 16 or 256
};

void read_palette(ScreenServices& services, PaletteArrays& palette);

}  // namespace vidkaptr
