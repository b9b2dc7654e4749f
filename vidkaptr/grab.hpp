// The grab routine the pop-up runs: a refusal box in a text mode; in a
// graphics mode the frame flash, then the centred rectangle with the VGA
// palette of a mode of up to 16 colours saved to the grab file, with a
// sweeping speaker tone one step per row.
#pragma once

#include "pc/address.hpp"
#include "vidkaptr/palette.hpp"
#include "vidkaptr/screen_services.hpp"

namespace vidkaptr {

// What the grab routine works with during one pop-up.
struct GrabKernel {
    ScreenServices& services;  // screen description built, frame reset
    PaletteArrays& palette;    // kept with the resident data
    pc::FarPtr path;           // the grab file path (terminated text)
};

// Runs on the pop-up's stack: its row buffer and the words it writes take
// room below SS:SP. Uses int 10h, int 16h (00h) and int 21h (3Ch, 40h, 3Eh).
void grab_screen(GrabKernel& kernel);

}  // namespace vidkaptr
