// windprep's keyboard routines on a scripted console.
#include <gtest/gtest.h>

#include "common/runtime.hpp"
#include "host/text_screen.hpp"
#include "tests/support/in_process.hpp"
#include "tests/windprep/in_process.hpp"
#include "windprep/keyboard.hpp"

namespace windprep_test {
namespace {

struct KeyboardRig {
    explicit KeyboardRig(std::string input)
        : io(std::move(input), screen, true), platform(io, screen, "."), rt(platform.services) {}

    // Members are initialised in this order, and each later one is built from those before it, so
    // the order must stay.
    host::TextScreen screen;
    SnapshotConsole io;
    suite_test::InProcess platform;
    rec::Runtime rt;
};

TEST(WindprepKeyboard, CodesOfCharacterAndExtendedKeys)
{
    // a, F1 (scan 3Bh), Enter, cursor up (scan 48h), F12 (scan 86h).
    KeyboardRig rig("a\x1bOP\r\x1b[A\x1b[24~");
    // F1 gives 59 + 128 = 187. F12's scan code 86h already has the high bit set, so adding 128
    // would overflow a byte.
    const unsigned char expected[] = {'a', 0x3B + 128, 13, 0x48 + 128, 0x86 | 0x80};
    for (unsigned char code : expected) {
        unsigned char key = 0;
        windprep::get_key(rig.rt, key);
        EXPECT_EQ(key, code);
    }
}

TEST(WindprepKeyboard, WaitForKeyDropsOtherKeysAndPollKeyDoesNotWait)
{
    // The wait drops a, b and the three-byte F1 sequence, then takes x, leaving z for the first
    // poll.
    KeyboardRig rig("ab\x1bOPxz");
    const unsigned char wanted = 'x';
    windprep::wait_for_key(rig.rt, wanted);
    unsigned char key = 1;
    windprep::poll_key(rig.rt, key);
    EXPECT_EQ(key, 'z');
    windprep::poll_key(rig.rt, key);
    // With no input left the poll stores 0, replacing the z.
    EXPECT_EQ(key, 0);
}

}  // namespace
}  // namespace windprep_test
