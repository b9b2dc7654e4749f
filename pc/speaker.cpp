/*
 * Follows the writes to the timer and gate ports and records changes of tone. The port handlers
 * update the fields and finish in note_change, which compares heard() with the last record.
 */
#include "pc/speaker.hpp"

#include "pc/ports.hpp"

namespace pc {

Speaker::Speaker(Ports& ports) {
    ports.on_write(0x43, [this](uint8_t v) { command(v); });
    ports.on_write(0x42, [this](uint8_t v) { load(v); });
    ports.on_write(0x61, [this](uint8_t v) { gate(v); });
    ports.on_read(0x61, [this] { return port61_; });
}

void Speaker::command(uint8_t value) {
    if ((value >> 6) != 2) return;  // another channel, or a read-back
    const uint8_t access = (value >> 4) & 3;
    if (access == 0) return;        // a latch of the count
    access_ = access;
    mode_ = (value >> 1) & 7;
    if (mode_ >= 6) mode_ -= 4;     // 6 and 7 are 2 and 3
    // Access 2 starts with the high byte, 1 and 3 with the low one; a half-loaded pair starts
    // over.
    high_next_ = access_ == 2;
    note_change();
}

void Speaker::load(uint8_t value) {
    if (high_next_) {
        reload_ = uint16_t((reload_ & 0x00FF) | (value << 8));
        high_next_ = access_ != 3;
    } else {
        reload_ = uint16_t((reload_ & 0xFF00) | value);
        if (access_ == 3) {
            // The pair 34h, 12h is not yet a reload after 34h; 12h completes it as 1234h.
            high_next_ = true;
            return;
        }
    }
    loaded_ = true;
    reloads_.push_back(reload_);
    note_change();
}

void Speaker::gate(uint8_t value) {
    port61_ = value;
    note_change();
}

Speaker::Tone Speaker::heard() const {
    const bool on = (port61_ & 0x03) == 0x03 && mode_ == 3 && loaded_;
    return on ? Tone{true, reload_} : Tone{};
}

void Speaker::note_change() {
    const Tone now = heard();
    // An empty record counts as silence, so initial silence is not recorded.
    if (now != (tones_.empty() ? Tone{} : tones_.back())) tones_.push_back(now);
}

}  // namespace pc
