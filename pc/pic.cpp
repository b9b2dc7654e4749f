/*
 * Keeps requests, lines in service and masks as three bytes with one bit per line. The port
 * handlers and acknowledge change them, and next_line decides from all three what is due.
 */
#include "pc/pic.hpp"

#include "pc/ports.hpp"

namespace pc {

void Pic::attach(Ports& ports) {
    ports.on_write(0x20, [this](uint8_t v) { command(v); });
    ports.on_read(0x20, [this] { return read_isr_ ? isr_ : irr_; });
    ports.on_write(0x21, [this](uint8_t v) { imr_ = v; });
    ports.on_read(0x21, [this] { return imr_; });
}

void Pic::command(uint8_t value) {
    if ((value & 0x18) == 0x08) {  // OCW3: bits 0-1 choose the register port 20h reads
        // 0Bh has bits 1 and 0 set and selects the in-service register; with bit 1 clear the
        // choice stays.
        if (value & 0x02) read_isr_ = (value & 0x01) != 0;
    } else if ((value & 0xE0) == 0x20) {  // non-specific end of interrupt
        end_of_interrupt();
    }
}

std::optional<int> Pic::next_line() const {
    for (int line = 0; line < 8; ++line) {
        uint8_t bit = uint8_t(1u << line);
        if (isr_ & bit) return std::nullopt;  // this or a higher-priority line is in service
        if ((irr_ & bit) && !(imr_ & bit)) return line;
    }
    return std::nullopt;
}

std::optional<int> Pic::acknowledge() {
    std::optional<int> line = next_line();
    if (line) {
        irr_ &= uint8_t(~(1u << *line));
        isr_ |= uint8_t(1u << *line);
    }
    return line;
}

void Pic::end_of_interrupt() {
    for (int line = 0; line < 8; ++line) {
        uint8_t bit = uint8_t(1u << line);
        if (isr_ & bit) {
            isr_ &= uint8_t(~bit);
            return;
        }
    }
}

}  // namespace pc
