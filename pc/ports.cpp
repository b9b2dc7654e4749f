/*
 * Dispatches port accesses through a lookup that, unlike operator[], adds no entry for an unknown
 * port.
 */
#include "pc/ports.hpp"

namespace pc {

uint8_t Ports::in(uint16_t port) {
    auto it = readers_.find(port);
    return it == readers_.end() ? 0xFF : it->second();
}

void Ports::out(uint16_t port, uint8_t value) {
    auto it = writers_.find(port);
    if (it != writers_.end()) it->second(value);
}

}  // namespace pc
