// The grab routine the pop-up runs: a refusal box in a text mode; in a
// graphics mode the frame flash, then the centred rectangle with the VGA
// palette of a mode of up to 16 colours saved to the grab file, with a
// sweeping speaker tone one step per row.
#pragma once

#include <cstdint>

#include "vidkaptr/palette.hpp"
#include "vidkaptr/screen_services.hpp"

namespace vidkaptr {

// What the grab routine works with during one pop-up.
struct GrabKernel {
    ScreenServices& services;  // screen description built, frame reset
    PaletteArrays& palette;    // kept with the resident data
    uint16_t path_segment;     // the grab file path (terminated text) in
    uint16_t path_offset;      // the program's data segment
};

void grab_screen(GrabKernel& kernel);

}  // namespace vidkaptr
