// The kernel's speaker switch: channel 2 of the interval timer as a square
// wave of 1193182 / divisor Hz, gated to the speaker.
#pragma once

#include <cstdint>

namespace pc {
class Machine;
}

namespace vidkaptr {

void speaker_on(pc::Machine& machine, uint16_t divisor);
void speaker_off(pc::Machine& machine);

}  // namespace vidkaptr
