// Channel 2 of the interval timer and the speaker gate.
#include <gtest/gtest.h>

#include "pc/ports.hpp"
#include "pc/speaker.hpp"

namespace {

using Tone = pc::Speaker::Tone;

void program(pc::Ports& ports, uint16_t divisor) {
    ports.out(0x43, 0xB6);
    ports.out(0x42, uint8_t(divisor));
    ports.out(0x42, uint8_t(divisor >> 8));
}

TEST(Speaker, SoundsWhileGateAndSpeakerBitsAreSet) {
    pc::Ports ports;
    pc::Speaker speaker(ports);
    program(ports, 500);
    EXPECT_FALSE(speaker.sounding());
    ports.out(0x61, 0x01);  // gate alone
    EXPECT_FALSE(speaker.sounding());
    ports.out(0x61, 0x4B);  // both bits, other bits kept
    EXPECT_TRUE(speaker.sounding());
    EXPECT_EQ(ports.in(0x61), 0x4B);
    program(ports, 5100);
    ports.out(0x61, 0x48);
    EXPECT_FALSE(speaker.sounding());
    EXPECT_EQ(speaker.reloads(), (std::vector<uint16_t>{500, 5100}));
    EXPECT_EQ(speaker.tones(), (std::vector<Tone>{{true, 500}, {true, 5100}, {false, 0}}));
}

TEST(Speaker, ReloadNeedsBothBytesAndASquareWave) {
    pc::Ports ports;
    pc::Speaker speaker(ports);
    ports.out(0x61, 0x03);
    ports.out(0x43, 0xB6);
    ports.out(0x42, 0x34);
    EXPECT_TRUE(speaker.reloads().empty());
    ports.out(0x42, 0x12);
    EXPECT_EQ(speaker.divisor(), 0x1234);
    EXPECT_TRUE(speaker.sounding());
    ports.out(0x43, 0xB0);  // channel 2, mode 0: no tone
    EXPECT_FALSE(speaker.sounding());
    ports.out(0x43, 0x36);  // channel 0: not the speaker's
    ports.out(0x43, 0xBE);  // mode 7 is mode 3
    EXPECT_TRUE(speaker.sounding());
}

}  // namespace
