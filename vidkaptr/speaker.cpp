#include "vidkaptr/speaker.hpp"

#include "pc/machine.hpp"

namespace vidkaptr {
namespace {

constexpr uint16_t timer_command = 0x43;
constexpr uint16_t timer_channel_2 = 0x42;
constexpr uint16_t speaker_gate = 0x61;
constexpr uint8_t gate_and_speaker = 0x03;

}  // namespace

void speaker_on(pc::Machine& machine, uint16_t divisor) {
    pc::Ports& ports = machine.ports;
    ports.out(timer_command, 0xB6);  // channel 2, low then high byte, square wave, binary
    ports.out(timer_channel_2, uint8_t(divisor));
    ports.out(timer_channel_2, uint8_t(divisor >> 8));
    ports.out(speaker_gate, uint8_t(ports.in(speaker_gate) | gate_and_speaker));
}

void speaker_off(pc::Machine& machine) {
    pc::Ports& ports = machine.ports;
    ports.out(speaker_gate, uint8_t(ports.in(speaker_gate) & ~gate_and_speaker));
}

}  // namespace vidkaptr
