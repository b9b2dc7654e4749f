// The 8259 interrupt controller at ports 20h/21h, lines 0-7 on vectors 08h-0Fh.
//
// A request stays pending in the request register until the processor takes
// it (interrupts enabled, line not masked, no line of equal or higher
// priority in service); taking it moves it to the in-service register, where
// it stays until the handler writes the end-of-interrupt command 20h to port
// 20h. Writing 0Ah or 0Bh to port 20h selects the request or the in-service
// register for the next read of port 20h; port 21h is the mask register.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

class Ports;

class Pic {
public:
    static constexpr uint8_t vector_base = 0x08;

    void attach(Ports& ports);
    void request(int line) { irr_ |= uint8_t(1u << line); }
    // The line the processor takes next, moved to in service; nullopt when none is due.
    std::optional<int> acknowledge();
    bool has_deliverable() const { return next_line().has_value(); }
    void end_of_interrupt();  // non-specific: the highest-priority line in service

    uint8_t in_service() const { return isr_; }
    uint8_t requests() const { return irr_; }
    uint8_t mask() const { return imr_; }

private:
    std::optional<int> next_line() const;
    void command(uint8_t value);

    uint8_t irr_ = 0, isr_ = 0, imr_ = 0;
    bool read_isr_ = false;
};

}  // namespace pc
