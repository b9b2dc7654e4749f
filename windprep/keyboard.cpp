#include "windprep/keyboard.hpp"

#include <cstdint>

#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"

namespace windprep {

namespace {

unsigned char key_code(uint16_t bios_word)
{
    const unsigned char character = bios_word & 0xFF;
    if (character != 0)
        return character;
    return static_cast<unsigned char>((bios_word >> 8) | 0x80);
}

// Function 00h: takes the next key, waiting for it.
unsigned char take_key(rec::Runtime& rt)
{
    const auto word = rt.sv.keyboard.read_key();
    if (!word)
        rec::io_stop(rec::err::past_end, rec::Stmt::READ, "CON");
    return key_code(*word);
}

}  // namespace

// The key service's own wait stands for testing the keyboard again and again.
void get_key(rec::Runtime& rt, unsigned char& key) { key = take_key(rt); }

void wait_for_key(rec::Runtime& rt, const unsigned char& key)
{
    while (take_key(rt) != key) {
    }
}

void poll_key(rec::Runtime& rt, unsigned char& key)
{
    key = rt.sv.keyboard.key_waiting() ? take_key(rt) : 0;
}

}  // namespace windprep
