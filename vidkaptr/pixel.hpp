// Pixels through the video BIOS: the kernel's pixel reader and the two calls
// the XOR frame is drawn with.
#pragma once

#include <cstdint>

#include "vidkaptr/screen_services.hpp"

namespace vidkaptr {

// The pixel at column x, row y of the active page; 65535 when the mode class
// is not graphics or the point lies off the screen.
uint16_t read_dot(ScreenServices& services, uint16_t x, uint16_t y);

// Video BIOS services 0Dh and 0Ch.
uint8_t bios_read_pixel(pc::Machine& machine, uint8_t page, uint16_t x, uint16_t y);
void bios_write_pixel(pc::Machine& machine, uint8_t page, uint16_t x, uint16_t y, uint8_t value);

}  // namespace vidkaptr
