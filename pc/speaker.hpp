// Channel 2 of the programmable interval timer and the speaker gate, with a
// record of what was heard.
//
// Port 43h takes a command byte; one for channel 2 (bits 7-6 = 10) sets how
// port 42h is loaded (bits 5-4: low byte, high byte, or low then high) and
// the counter mode (bits 3-1). A reload is complete when its last byte
// arrives. Port 61h bit 0 gates channel 2 and bit 1 connects it to the
// speaker; the other bits are kept as written. The speaker sounds while both
// bits are set and channel 2 runs as a square wave (mode 3) with a reload; a
// new command byte keeps the last reload sounding until the next one.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class Ports;

class Speaker {
public:
    // A change of what the speaker gives out: a tone of a divisor, or silence.
    struct Tone {
        bool sounding = false;
        uint16_t divisor = 0;
        friend bool operator==(const Tone&, const Tone&) = default;
    };

    explicit Speaker(Ports& ports);

    bool sounding() const { return heard().sounding; }
    uint16_t divisor() const { return reload_; }
    // Every complete reload of channel 2, in order.
    const std::vector<uint16_t>& reloads() const { return reloads_; }
    // Every change of the sound (a new tone, another divisor while sounding, silence).
    const std::vector<Tone>& tones() const { return tones_; }

private:
    void command(uint8_t value);
    void load(uint8_t value);
    void gate(uint8_t value);
    Tone heard() const;
    void note_change();

    uint8_t access_ = 3;  // 1 low byte, 2 high byte, 3 low then high
    uint8_t mode_ = 0;
    bool high_next_ = false;
    bool loaded_ = false;
    uint16_t reload_ = 0;
    uint8_t port61_ = 0;
    std::vector<uint16_t> reloads_;
    std::vector<Tone> tones_;
};

}  // namespace pc
