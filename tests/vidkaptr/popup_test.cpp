// The hot key, the busy test and the pop-up on the emulated PC: when a
// pop-up starts, what it sets up for the grab routine, and what it restores.
#include <gtest/gtest.h>

#include "pc/bios_data.hpp"
#include "pc/dos.hpp"
#include "tests/vidkaptr/grabber_fixture.hpp"

namespace vidkaptr_test {
namespace {

TEST(HotKey, CtrlWithTheLeftShiftKeyPopsUp) {
    struct Case {
        std::vector<uint8_t> keys;
        bool pops_up;
    };
    // Ctrl and the left Shift key must both be down, in either order. An additional right Shift
    // does no harm, but right Shift in place of the left one does not count.
    for (const Case& c : {Case{{pc::scan::ctrl, pc::scan::left_shift}, true},
                          Case{{pc::scan::ctrl, pc::scan::right_shift}, false},
                          Case{{pc::scan::ctrl, pc::scan::right_shift, pc::scan::left_shift}, true},
                          Case{{pc::scan::left_shift, pc::scan::ctrl}, true},
                          Case{{pc::scan::alt, pc::scan::left_shift}, false},
                          Case{{pc::scan::left_shift}, false}}) {
        GrabberPc g;
        g.install();
        // The keys go down halfway between two timer ticks, so the next tick follows half a tick
        // later and the pop-up must come before a whole tick has passed.
        const pc::Time t = at_tick(tick_now(g.m) + 1, 0.5);
        for (uint8_t k : c.keys) g.pc.keyboard.press_at(t, k);
        for (uint8_t k : c.keys) g.pc.keyboard.release_at(t + pc::ticks(2), k);
        g.m.run_for(pc::ticks(5));
        EXPECT_EQ(g.grabs.size(), c.pops_up ? 1u : 0u) << int(c.keys[0]) << " " << int(c.keys[1]);
        if (c.pops_up && !g.grabs.empty()) {
            EXPECT_LT(g.grabs[0].at, t + pc::ticks(1));
        }
    }
}

TEST(Popup, SetsUpDosForTheGrabberAndPutsEverythingBack) {
    GrabberPc g;
    g.install();
    // The program's prefix block takes 100h bytes, or 10h paragraphs, directly below the code, and
    // the data segment begins where the code ends. Both addresses depend on this layout of the
    // resident copy.
    const uint16_t psp = uint16_t(g.resident_cs - 0x10);
    const uint16_t data_segment = uint16_t(g.resident_cs + vidkaptr::code::size / 16);
    const pc::FarPtr before[3] = {g.m.vector(0x1B), g.m.vector(0x23), g.m.vector(0x24)};
    const pc::FarPtr dta = g.pc.dos.dta();
    g.hot_key_at(at_tick(tick_now(g.m) + 1, 0.5));
    g.m.run_for(pc::ticks(3));
    ASSERT_EQ(g.grabs.size(), 1u);
    const GrabSeen& s = g.grabs[0];
    EXPECT_EQ(s.psp, psp);
    // Offset 80h of the prefix block is the default disk transfer area of a DOS program, so the
    // grabber's file calls leave the interrupted program's area alone.
    EXPECT_EQ(s.dta, (pc::FarPtr{psp, 0x80}));
    EXPECT_EQ(s.vectors[0], g.own(vidkaptr::code::ignore_break));
    EXPECT_EQ(s.vectors[1], g.own(vidkaptr::code::ignore_break));
    EXPECT_EQ(s.vectors[2], g.own(vidkaptr::code::critical_error_handler));
    // Stack and data share the resident copy's data segment, so the grab does not depend on how
    // much stack the interrupted program has left.
    EXPECT_EQ(s.ss, data_segment);
    EXPECT_EQ(s.ds, data_segment);
    // The stack grows down from this offset. The bounds allow any use from 1 to 199 bytes on
    // entry, so small changes on the way to the grab routine do not break the test.
    const uint16_t top = uint16_t(vidkaptr::data::size + 9504 - 2);
    EXPECT_LT(s.sp, top);
    EXPECT_GT(s.sp, top - 200);
    EXPECT_EQ(s.path, "C:\\VIDEOXXX.AUX");
    EXPECT_EQ(s.screen.video_mode, 0x03);
    EXPECT_EQ(s.screen.adapter, vidkaptr::adapter_vga);
    EXPECT_EQ(s.screen.mode_class, vidkaptr::text_class);
    EXPECT_EQ(g.pc.dos.current_psp(), g.pc.dos.root_psp());
    EXPECT_EQ(g.pc.dos.dta(), dta);
    // The index maps to vectors 1Bh, 23h and 24h, in the order of the array above.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.m.vector(uint8_t(i == 0 ? 0x1B : 0x22 + i)), before[i]) << i;
}

TEST(Popup, LeavesNoShiftKeyHeldAndKeepsTheLocks) {
    GrabberPc g;
    g.install();
    const pc::Time t = at_tick(tick_now(g.m) + 1, 0.25);
    // Pressing and releasing a lock key toggles its state bit, so both locks are on before the hot
    // key arrives.
    for (uint8_t lock : {pc::scan::caps_lock, pc::scan::num_lock}) {
        g.pc.keyboard.press_at(t, lock);
        g.pc.keyboard.release_at(t, lock);
    }
    // Alt, Ctrl and left Shift are never released here. The whole flag byte is compared at the
    // end, so a bit left set for any of the three would fail the test; the pop-up also has to
    // accept Alt being held as well.
    g.pc.keyboard.press_at(t, pc::scan::alt);
    g.pc.keyboard.press_at(t, pc::scan::ctrl);
    g.pc.keyboard.press_at(t, pc::scan::left_shift);  // held through the grab
    g.m.run_for(pc::ticks(3));
    ASSERT_EQ(g.grabs.size(), 1u);
    EXPECT_EQ(g.m.mem.read8(pc::bda::segment, pc::bda::shift_flags), pc::bda::shift::caps_lock | pc::bda::shift::num_lock);
}

// A program that waits for a key through DOS (busy flag 1 while it waits).
void add_key_waiter(GrabberPc& g, int& key) {
    g.add_program("WAIT.EXE", [&key](pc::Machine& m) {
        // DOS function 08h waits for a key without echo. It also honours Ctrl-Break, which the
        // break test below relies on.
        m.cpu.ax = 0x0800;
        m.interrupt(0x21);
        key = m.cpu.al();
        // A result other than 0 tells a program that ended by itself from one that was ended by
        // Ctrl-Break.
        return 5;
    });
}

TEST(Popup, WhileDosWaitsForAKeyOnlyTheIdleHookPopsUp) {
    GrabberPc g;
    g.install();
    int key = 0;
    add_key_waiter(g, key);
    const pc::Time t = at_tick(tick_now(g.m) + 2, 0.5);
    g.hot_key_at(t);
    // The key comes 20 ticks after the hot key, so DOS is still waiting long after the request
    // would have run out.
    g.pc.keyboard.type_at(t + pc::ticks(20), 'k');
    EXPECT_EQ(g.pc.dos.run("WAIT.EXE", ""), 5);
    EXPECT_EQ(key, 'k');
    ASSERT_EQ(g.grabs.size(), 1u);
    // DOS itself is active here, as the flag shows. The timer hook insists on 0, so this pop-up
    // can only have come from DOS's idle call, where a count of 1 is the waiting call itself.
    EXPECT_EQ(g.grabs[0].busy_flag, 1);
    EXPECT_LT(g.grabs[0].at, t + pc::ticks(1)) << "at DOS's next idle call, not after the request ran out";
}

TEST(Popup, TheIdleHookRefusesAConsoleWaitNestedInsideADosCall) {
    GrabberPc g;
    g.install();
    const pc::Time t = at_tick(tick_now(g.m) + 2, 0.5);
    pc::Time key_read_at = 0;
    // Already inside DOS (busy flag 1) when it waits for a key: DOS's idle calls see 2.
    g.add_program("NESTED.EXE", [&](pc::Machine& m) {
        // The flag is a counter: raised to 1 by hand, it becomes 2 when function 08h enters DOS.
        m.mem.write8(pc::Dos::kernel_segment, pc::Dos::busy_flag_offset, 1);
        m.cpu.ax = 0x0800;
        m.interrupt(0x21);
        key_read_at = m.clock.now();
        // Once the flag is back at 0 the request is still pending, because the key came only four
        // ticks after the hot key. The three ticks that follow give the timer hook its chance.
        m.mem.write8(pc::Dos::kernel_segment, pc::Dos::busy_flag_offset, 0);
        m.run_for(pc::ticks(3));
        return 0;
    });
    g.hot_key_at(t);
    g.pc.keyboard.type_at(t + pc::ticks(4), 'k');
    g.pc.dos.run("NESTED.EXE", "");
    ASSERT_EQ(g.grabs.size(), 1u);
    EXPECT_GT(g.grabs[0].at, key_read_at) << "not while DOS waited with the busy flag at 2";
    EXPECT_EQ(g.grabs[0].busy_flag, 0);
}

TEST(Popup, TheTimerHookWaitsForDosToBeIdle) {
    GrabberPc g;
    g.install();
    // A program busy inside DOS for 4 ticks (a console call that waits).
    g.add_program("BUSY.EXE", [](pc::Machine& m) {
        // The busy flag is raised by hand, as DOS does inside a call that does not idle.
        pc::Memory& mem = m.mem;
        // The hot key arrives while the flag is up. The request must outlast these 4 ticks and be
        // served in one of the 3 after the flag drops.
        mem.write8(pc::Dos::kernel_segment, pc::Dos::busy_flag_offset, 1);
        m.run_for(pc::ticks(4));
        mem.write8(pc::Dos::kernel_segment, pc::Dos::busy_flag_offset, 0);
        m.run_for(pc::ticks(3));
        return 0;
    });
    g.hot_key_at(at_tick(tick_now(g.m) + 1, 0.5));
    const pc::Time start = g.m.clock.now();
    g.pc.dos.run("BUSY.EXE", "");
    ASSERT_EQ(g.grabs.size(), 1u);
    // The program starts after this time was taken and keeps DOS busy for 4 ticks, so an earlier
    // pop-up would have broken into DOS.
    EXPECT_GE(g.grabs[0].at, start + pc::ticks(4));
    EXPECT_EQ(g.grabs[0].busy_flag, 0);
}

// The end of the disk call is given relative to the hot key's tick, so the number of busy ticks in
// between is exact whatever time installation took.
struct DiskCase {
    const char* name;
    double disk_ends;  // ticks after the hot key's tick
    bool pops_up;
};

class DiskCall : public ::testing::TestWithParam<DiskCase> {};

TEST_P(DiskCall, NoPopUpWhileTheDiskIsBusyAndTheRequestCountsDown) {
    const DiskCase& c = GetParam();
    GrabberPc g;
    g.install();
    const uint64_t k = tick_now(g.m) + 1;
    g.hot_key_at(at_tick(k, 0.5));
    g.add_program("DISK.EXE", [&](pc::Machine& m) {
        // The duration is worked out at the moment of the call, so that the disk call ends at the
        // absolute time the case asks for.
        g.pc.disk.set_duration(at_tick(k, c.disk_ends) - m.clock.now());
        // BIOS function 02h, a read of one sector, keeps the disk service busy for the duration
        // just set.
        m.cpu.ax = 0x0201;
        m.interrupt(0x13);
        // These ticks let a late pop-up show itself, also in the case that expects none.
        m.run_for(pc::ticks(15));
        return 0;
    });
    g.pc.dos.run("DISK.EXE", "");
    ASSERT_EQ(g.pc.disk.calls(), 1);
    ASSERT_EQ(g.grabs.size(), c.pops_up ? 1u : 0u);
    if (c.pops_up) {
        // The request is served on the first tick after the disk call. With an end at 1.75 the
        // tick k + 1 is refused and k + 2 pops up; at 9.75 nine ticks are refused and k + 10 pops
        // up. At 10.75 the tenth refusal, on k + 10, uses up the request.
        EXPECT_EQ(g.grabs[0].at / pc::tick_cycles, k + uint64_t(c.disk_ends) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskCall,
                         ::testing::Values(DiskCase{"EndsAfterOneBusyTick", 1.75, true},
                                           DiskCase{"EndsAfterNineBusyTicks", 9.75, true},
                                           DiskCase{"RequestRunsOutAfterTenBusyTicks", 10.75, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Popup, NoPopUpWhileAHardwareInterruptIsInService) {
    GrabberPc g;
    g.install();
    // IRQ 3 whose handler runs with interrupts enabled for 3 ticks before it ends the interrupt.
    g.m.set_vector(0x0B, g.m.bind_rom([](pc::Machine& m) {
        // Interrupts are enabled, and the timer and keyboard have a higher priority than IRQ 3, so
        // ticks and keys still arrive. The pop-up must therefore be held back by its own test of
        // the interrupts in service, not by blocked interrupts.
        m.sti();
        m.run_for(pc::ticks(3));
        // The end-of-interrupt command clears the in-service bit of IRQ 3; until then the
        // interrupt controller reports it as being handled.
        m.ports.out(0x20, 0x20);
        return pc::Return::interrupt;
    }));
    const uint64_t k = tick_now(g.m) + 1;
    g.m.clock.schedule(at_tick(k, 0.25), [&] { g.m.raise_irq(3); });
    g.hot_key_at(at_tick(k, 0.5));
    g.m.run_for(pc::ticks(8));
    ASSERT_EQ(g.grabs.size(), 1u);
    // The handler starts at k + 0.25 and lasts 3 ticks, to k + 3.25, so the next tick is k + 4.
    EXPECT_EQ(g.grabs[0].at / pc::tick_cycles, k + 4) << "the first tick after the end of interrupt";
}

TEST(Popup, TheHotKeyDuringAGrabStartsNoSecondPopUp) {
    GrabberPc g;
    g.install();
    int depth = 0, deepest = 0;
    g.during_grab = [&](pc::Machine& m) {
        // Depth rises above 1 only if the grab routine is entered again before it has returned,
        // which the number of grabs alone could not show.
        deepest = std::max(deepest, ++depth);
        g.hot_key_at(m.clock.now() + pc::ticks(1));
        m.run_for(pc::ticks(5));
        --depth;
    };
    g.hot_key_at(at_tick(tick_now(g.m) + 1, 0.5));
    // Ten ticks leave time after the 5-tick grab, so a second request that was merely put off
    // would appear as a second grab.
    g.m.run_for(pc::ticks(10));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(g.grabs.size(), 1u);
}

TEST(Popup, CtrlBreakDuringAGrabDoesNotEndTheInterruptedProgram) {
    // The second round is the control: the same keys pressed outside a grab do end the waiting
    // program. Without it the first round would pass even if the key combination had no effect at
    // all.
    for (bool in_grab : {true, false}) {
        GrabberPc g;
        g.install();
        int key = 0;
        add_key_waiter(g, key);
        const pc::Time t = at_tick(tick_now(g.m) + 2, 0.5);
        auto ctrl_break_at = [&g](pc::Time at) {
            g.pc.keyboard.press_at(at, pc::scan::ctrl);
            // Ctrl with Scroll Lock is the Break combination of the PC keyboard.
            g.pc.keyboard.press_at(at, pc::scan::scroll_lock);
            g.pc.keyboard.release_at(at, pc::scan::scroll_lock);
            g.pc.keyboard.release_at(at, pc::scan::ctrl);
        };
        if (in_grab) {
            g.during_grab = [&](pc::Machine& m) {
                ctrl_break_at(m.clock.now() + pc::ticks(1));
                m.run_for(pc::ticks(2));
            };
            g.hot_key_at(t);
        } else {
            ctrl_break_at(t);
        }
        g.pc.keyboard.type_at(t + pc::ticks(10), 'k');
        // After a break inside the grab the program goes on waiting, gets its key and returns 5.
        // Outside a grab it is ended before it can return, and the run gives 0.
        EXPECT_EQ(g.pc.dos.run("WAIT.EXE", ""), in_grab ? 5 : 0) << in_grab;
        EXPECT_EQ(g.grabs.size(), in_grab ? 1u : 0u);
    }
}

TEST(Popup, DosConsoleCallsOfAnIdlePopUpRunWithTheCriticalErrorFlagRaised) {
    // Only the pop-up from the idle call interrupts a DOS console wait. The raised flag makes DOS
    // run a further console call on another stack, which keeps the stack of the waiting call
    // intact; from the timer hook DOS is idle and the flag stays at 0.
    for (bool from_idle : {true, false}) {
        GrabberPc g;
        g.install();
        int key = 0;
        add_key_waiter(g, key);
        // Starting at -1 lets the test tell a hook that was never reached from a flag that was
        // seen as 0.
        int flag_seen = -1, flag_after = -1;
        g.during_grab = [&](pc::Machine& m) {
            // Watch the flag from the keyboard service that DOS's status call uses.
            const pc::FarPtr keyboard = m.vector(0x16);
            // The replacement notes the flag and passes the call on to the old handler, so DOS
            // still gets its answer. It refers to local variables of the test, and the old vector
            // is put back before the grab ends.
            m.set_vector(0x16, m.bind_rom([&, keyboard](pc::Machine& mm) {
                flag_seen = g.pc.dos.critical_error_flag();
                return mm.jump(keyboard);
            }));
            m.cpu.ax = 0x0B00;
            m.interrupt(0x21);
            // The flag is up only during the console call, so it must be down again while the grab
            // routine is still running.
            flag_after = g.pc.dos.critical_error_flag();
            m.set_vector(0x16, keyboard);
        };
        const pc::Time t = at_tick(tick_now(g.m) + 2, 0.5);
        g.hot_key_at(t);
        g.pc.keyboard.type_at(t + pc::ticks(10), 'k');
        if (from_idle) {
            g.pc.dos.run("WAIT.EXE", "");
        } else {
            g.m.run_for(pc::ticks(12));  // nothing in DOS: the timer hook pops up
        }
        ASSERT_EQ(g.grabs.size(), 1u);
        EXPECT_EQ(flag_seen, from_idle ? 0xFF : 0x00) << from_idle;
        EXPECT_EQ(flag_after, 0);
    }
}

TEST(Popup, TheCursorOfATextModeComesBack) {
    for (uint8_t mode : {uint8_t(0x03), uint8_t(0x12)}) {
        GrabberPc g;
        g.video.set_mode(mode);
        g.install();
        // The BIOS keeps a cursor position of two bytes for each of eight pages, row in the high
        // byte: 0A05h is row 10, column 5. Offset 14 is the last page, so restoring just the first
        // one would not pass.
        g.m.mem.write16(pc::bda::segment, pc::bda::cursor_positions, 0x0A05);
        g.m.mem.write16(pc::bda::segment, pc::bda::cursor_positions + 14, 0x0102);
        g.m.mem.write16(pc::bda::segment, pc::bda::cursor_shape, 0x0607);
        g.during_grab = [](pc::Machine& m) {
            // Stands in for a grab routine that moves the cursor on every page and changes its
            // shape.
            for (uint16_t i = 0; i < 8; ++i) m.mem.write16(pc::bda::segment, uint16_t(pc::bda::cursor_positions + 2 * i), 0x1800);
            m.mem.write16(pc::bda::segment, pc::bda::cursor_shape, 0x2000);
        };
        g.hot_key_at(at_tick(tick_now(g.m) + 1, 0.5));
        g.m.run_for(pc::ticks(3));
        ASSERT_EQ(g.grabs.size(), 1u);
        const bool text = mode == 0x03;
        // In mode 12h the values written by the grab stay, which shows that the cursor is put back
        // for text modes only.
        EXPECT_EQ(g.m.mem.read16(pc::bda::segment, pc::bda::cursor_positions), text ? 0x0A05 : 0x1800);
        EXPECT_EQ(g.m.mem.read16(pc::bda::segment, pc::bda::cursor_positions + 14), text ? 0x0102 : 0x1800);
        EXPECT_EQ(g.m.mem.read16(pc::bda::segment, pc::bda::cursor_shape), text ? 0x0607 : 0x2000);
    }
}

// An adapter and mode with the description expected from them. The adapter_code is the number the
// grabber stores, for instance 4 for a VGA and 3 for an EGA.
struct ScreenCase {
    const char* name;
    pc::Adapter adapter;
    uint8_t mode;
    uint16_t unlisted_colours;  // an extra mode of that many colours; 0 for none
    uint8_t adapter_code;
    uint8_t mode_class;
    uint8_t colour_mask;
    uint16_t segment;
    uint16_t width, height;
};

class ScreenDescription : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenDescription, IsBuiltFromTheBiosDataAndTheModeTable) {
    const ScreenCase& c = GetParam();
    GrabberPc g(c.adapter);
    if (c.unlisted_colours) {
        // The extra mode has 80 by 30 characters 16 lines high, and the cases that use it expect
        // 640 by 480. It must be added before set_mode can select it.
        pc::VideoMode extra{c.mode, true, 80, 30, 16, 0, c.unlisted_colours, 0xA000, 1};
        g.video.add_mode(extra);
    }
    ASSERT_TRUE(g.video.set_mode(c.mode));
    g.install();
    g.hot_key_at(at_tick(tick_now(g.m) + 1, 0.5));
    g.m.run_for(pc::ticks(3));
    ASSERT_EQ(g.grabs.size(), 1u);
    const vidkaptr::ScreenDescription& s = g.grabs[0].screen;
    EXPECT_EQ(s.video_mode, c.mode);
    EXPECT_EQ(s.adapter, c.adapter_code);
    EXPECT_EQ(s.mode_class, c.mode_class);
    EXPECT_EQ(s.colour_mask, c.colour_mask);
    EXPECT_EQ(s.video_segment, c.segment);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    // The length is compared with the BIOS data area itself, not with a number in the table.
    EXPECT_EQ(s.regen_length, g.m.mem.read16(pc::bda::segment, pc::bda::regen_length));
}

constexpr uint8_t text = vidkaptr::text_class, graphics = vidkaptr::graphics_class;

// An unlisted mode shows how the adapters differ: with 16 colours the mask is 0Fh on the VGA but
// 03h on the EGA. Heights come from rows times character height, such as 25 * 16 = 400 for VGA
// text, and are 0 in the CGA, MDA and Hercules cases. The Hercules card in mode 07h is described
// as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenDescription,
    ::testing::Values(ScreenCase{"VgaText", pc::Adapter::vga, 0x03, 0, 4, text, 0x0F, 0xB800, 640, 400},
                      ScreenCase{"Vga12h", pc::Adapter::vga, 0x12, 0, 4, graphics, 0x0F, 0xA000, 640, 480},
                      ScreenCase{"Vga13h", pc::Adapter::vga, 0x13, 0, 4, graphics, 0xFF, 0xA000, 320, 200},
                      ScreenCase{"VgaUnlisted256", pc::Adapter::vga, 0x5F, 256, 4, graphics, 0xFF, 0xA000, 640, 480},
                      ScreenCase{"VgaUnlisted16", pc::Adapter::vga, 0x6A, 16, 4, graphics, 0x0F, 0xA000, 640, 480},
                      ScreenCase{"EgaUnlisted", pc::Adapter::ega, 0x5F, 16, 3, graphics, 0x03, 0xA000, 640, 480},
                      ScreenCase{"Ega10h", pc::Adapter::ega, 0x10, 0, 3, graphics, 0x0F, 0xA000, 640, 350},
                      ScreenCase{"Cga06h", pc::Adapter::cga, 0x06, 0, 2, graphics, 0x01, 0xB800, 640, 0},
                      ScreenCase{"Mda", pc::Adapter::mda, 0x07, 0, 0, text, 0x01, 0xB000, 640, 0},
                      ScreenCase{"Hercules", pc::Adapter::hercules, 0x07, 0, 1, text, 0x01, 0xB000, 640, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vidkaptr_test
