// The core: interrupt dispatch and returns, the controller, the clock,
// the 1 MiB wrap, and the keyboard and DOS waits that deliver interrupts.
#include <gtest/gtest.h>

#include "host/console_io.hpp"
#include "pc/bios_data.hpp"
#include "pc/dos.hpp"
#include "pc/pc.hpp"
#include "tests/support/test_support.hpp"

namespace {

// A machine with no DOS and no devices. It needs a stack of its own because an interrupt pushes
// flags, CS and IP.
struct Bare {
    pc::Machine m;
    Bare() {
        m.cpu.ss = 0x0800;
        m.cpu.sp = 0x1000;
    }
};

TEST(Machine, InterruptReturnRestoresTheCallersFlagsAFarReturnKeepsTheServicesFlags) {
    // The same routine is tried with both ways of returning; it sets carry in each, so the flags
    // seen afterwards show which copy survived.
    for (pc::Return how : {pc::Return::interrupt, pc::Return::far_keep_flags}) {
        Bare b;
        uint16_t inside_flags = 0;
        b.m.set_vector(0x60, b.m.bind_rom([&](pc::Machine& m) {
            inside_flags = m.cpu.flags;
            m.cpu.set_carry(true);
            return how;
        }));
        // Interrupts start enabled and carry clear, so that a restored flag word can be told from
        // the one the service left.
        b.m.cpu.flags = pc::flag::reset_value | pc::flag::interrupt;
        b.m.interrupt(0x60);
        EXPECT_FALSE(inside_flags & pc::flag::interrupt) << "int clears IF";
        // Return::interrupt puts back the saved flags: the carry set inside is lost and IF is on
        // again. Return::far_keep_flags drops the saved word, so carry stays set and IF stays
        // clear.
        EXPECT_EQ(b.m.cpu.carry(), how == pc::Return::far_keep_flags);
        EXPECT_EQ(b.m.interrupts_enabled(), how == pc::Return::interrupt);
        // Either way the whole frame must be gone from the stack, including the flags word that
        // the far return discards.
        EXPECT_EQ(b.m.cpu.sp, 0x1000);
    }
}

TEST(Machine, AVectorToNoCodeAndARoutineLeavingAnotherStackAreFaults) {
    Bare b;
    // No routine is bound at this address, so dispatch has to throw instead of running whatever
    // the memory holds.
    b.m.set_vector(0x61, {0x1234, 0x0000});
    EXPECT_THROW(b.m.interrupt(0x61), pc::MachineFault);
    b.m.set_vector(0x62, b.m.bind_rom([](pc::Machine& m) {
        // SP ends one word below its value at entry, so a return from here would pop the wrong
        // words; the machine must raise a fault instead.
        m.cpu.sp -= 2;
        return pc::Return::interrupt;
    }));
    EXPECT_THROW(b.m.interrupt(0x62), pc::MachineFault);
}

TEST(Machine, AddressesWrapAtOneMebibyte) {
    pc::Memory mem;
    // FFFF:0010 is FFFF0h + 10h = 100000h, one past the top, which comes round to address 0.
    mem.write8(0xFFFF, 0x0010, 0xAB);
    EXPECT_EQ(mem.read8(0x0000, 0x0000), 0xAB);
    // FFFF:000F is FFFFFh, so the low byte 34h goes to the last address and the high byte 12h to
    // the first.
    mem.write16(0xFFFF, 0x000F, 0x1234);  // a word across the top
    EXPECT_EQ(mem.byte(0xFFFFF), 0x34);
    EXPECT_EQ(mem.byte(0x00000), 0x12);
}

TEST(Machine, RequestsWaitWhileInterruptsAreOffAndBehindALineInService) {
    Bare b;
    std::vector<int> taken;
    for (int line : {0, 3}) {
        // Line n of the controller arrives as interrupt 8 + n, so these are vectors 8 and 0Bh. The
        // line is captured by value because the loop variable is gone when the handler runs.
        b.m.set_vector(uint8_t(8 + line), b.m.bind_rom([&, line](pc::Machine& m) {
            taken.push_back(line);
            if (line == 3) {
                m.ports.out(0x20, 0x0B);
                taken.push_back(m.ports.in(0x20));  // in-service register
            }
            return pc::Return::interrupt;
        }));
    }
    b.m.cli();
    b.m.raise_irq(3);
    EXPECT_TRUE(taken.empty());
    // Enabling interrupts delivers the request held since raise_irq, with no further call needed.
    b.m.sti();
    ASSERT_EQ(taken, (std::vector<int>{3, 0x08}));
    b.m.raise_irq(3);  // line 3 still in service: waits for its end of interrupt
    b.m.raise_irq(0);  // a higher-priority line is taken at once
    EXPECT_EQ(taken, (std::vector<int>{3, 0x08, 0}));
    b.m.ports.out(0x20, 0x20);  // ends line 0 (the highest in service)
    b.m.ports.out(0x20, 0x20);  // ends line 3
    b.m.take_pending_interrupts();
    EXPECT_EQ(taken, (std::vector<int>{3, 0x08, 0, 3, 0x08}));
}

// The complete PC with an empty C: directory and a scripted console. pc is declared after the two
// objects it is built from, and m after pc.
struct FullPc {
    suite_test::TempDir dir;
    host::ScriptedConsole console;
    pc::Pc pc{console, dir.path()};
    pc::Machine& m = pc.machine;
};

TEST(Machine, TheTimerTicksAtEighteenPointTwoHertzOfTheVirtualClock) {
    FullPc p;
    p.m.sti();
    // Ten virtual seconds at 18.2 ticks a second make 182. The tick is counted by an interrupt
    // handler, so interrupts have to be on first.
    p.m.run_for(pc::cycles_per_second * 10);
    EXPECT_EQ(p.m.mem.read16(pc::bda::segment, pc::bda::timer_count), 182);
}

TEST(Keyboard, ShiftFlagsFollowPressesAndReleasesAndKeysAreBuffered) {
    FullPc p;
    p.m.sti();
    using namespace pc::bda::shift;
    struct Step {
        uint8_t code;
        uint8_t flags;
    };
    // The rows build on each other: each one gives the complete flag byte after its own code and
    // all the codes before it.
    const Step steps[] = {
        {pc::scan::left_shift, left_shift},
        {pc::scan::ctrl, left_shift | ctrl},
        {pc::scan::right_shift, left_shift | ctrl | right_shift},
        {pc::scan::left_shift | pc::scan::release, ctrl | right_shift},
        {pc::scan::caps_lock, ctrl | right_shift | caps_lock},
        {pc::scan::caps_lock, ctrl | right_shift | caps_lock},  // a repeat does not toggle
        {pc::scan::caps_lock | pc::scan::release, ctrl | right_shift | caps_lock},
        {pc::scan::ctrl | pc::scan::release, right_shift | caps_lock},
        {pc::scan::right_shift | pc::scan::release, caps_lock},
    };
    for (const Step& s : steps) {
        p.pc.keyboard.receive(s.code);
        EXPECT_EQ(p.m.mem.read8(pc::bda::segment, pc::bda::shift_flags), s.flags) << int(s.code);
    }
    // The modifier keys left nothing in the buffer, so the first key read is this one: scan code
    // 1Eh in AH and 41h, a capital A, in AL.
    p.pc.keyboard.receive(0x1E);  // 'a' with Caps Lock on
    p.m.cpu.ax = 0x0000;
    p.m.interrupt(0x16);
    EXPECT_EQ(p.m.cpu.ax, 0x1E41);
    // Function 01h looks without waiting and sets the zero flag when the buffer is empty, which
    // shows that the read above removed the key.
    p.m.cpu.ax = 0x0100;
    p.m.interrupt(0x16);
    EXPECT_TRUE(p.m.cpu.test(pc::flag::zero));
}

TEST(Keyboard, CtrlBreakCallsInt1B) {
    FullPc p;
    p.m.sti();
    int breaks = 0;
    p.m.set_vector(0x1B, p.m.bind_rom([&](pc::Machine&) {
        ++breaks;
        return pc::Return::interrupt;
    }));
    p.pc.keyboard.receive(pc::scan::ctrl);
    // Break is Scroll Lock pressed while Ctrl is down, so the order of the two codes matters.
    // Besides calling the vector it sets bit 7 of the break flag.
    p.pc.keyboard.receive(pc::scan::scroll_lock);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(p.m.mem.read8(pc::bda::segment, pc::bda::break_flag), 0x80);
}

TEST(DiskBios, ASlowCallTakesItsTimeWhileTicksArrive) {
    FullPc p;
    p.m.sti();
    // The extra 1000 cycles end the call between two ticks: the clock must show the exact duration
    // while the timer count shows five whole ticks. Ticks can be counted during the call because
    // interrupts were enabled first.
    p.pc.disk.set_duration(pc::ticks(5) + 1000);
    p.m.cpu.ax = 0x0201;
    p.m.interrupt(0x13);
    EXPECT_EQ(p.m.clock.now(), pc::ticks(5) + 1000);
    EXPECT_EQ(p.m.mem.read16(pc::bda::segment, pc::bda::timer_count), 5);
    EXPECT_FALSE(p.m.cpu.carry());
}

TEST(Dos, ConsoleInputCallsTheIdleInterruptWhileItWaitsWithTheBusyFlagRaised) {
    FullPc p;
    std::vector<int> busy_at_idle;
    // The handler records the busy flag at every idle call, since the flag is back at zero by the
    // time run returns.
    p.m.set_vector(0x28, p.m.bind_rom([&](pc::Machine&) {
        busy_at_idle.push_back(p.pc.dos.busy_flag());
        return pc::Return::interrupt;
    }));
    pc::ProgramFile file;
    file.code_bytes = file.data_bytes = 0x100;
    struct Reader : pc::Program {
        int run(pc::Machine& m) override {
            // Function 07h reads a key without echoing it, which is why the console output must
            // still be empty at the end.
            m.cpu.ax = 0x0700;
            m.interrupt(0x21);
            return m.cpu.al();
        }
    };
    file.load = [](pc::Machine&, const pc::LoadedImage&) { return std::make_unique<Reader>(); };
    p.pc.dos.add_program("READ.EXE", file);
    // The key comes a little after the third tick, so the read begins with an empty buffer and has
    // to idle until then.
    p.pc.keyboard.type_at(pc::ticks(3) + 100, 'z');
    EXPECT_EQ(p.pc.dos.run("READ.EXE", ""), 'z');
    EXPECT_GE(busy_at_idle.size(), 4u);
    for (int b : busy_at_idle) EXPECT_EQ(b, 1);
    EXPECT_EQ(p.pc.dos.busy_flag(), 0);
    EXPECT_EQ(p.console.out, "");
    // With no key left to come, a wait ends the scenario instead of spinning.
    EXPECT_THROW(p.pc.dos.run("READ.EXE", ""), pc::InputExhausted);
}

TEST(Dos, FilesAreCreatedInTheHostDirectoryOfTheDosPath) {
    FullPc p;
    std::filesystem::create_directory(p.dir / "SUB");
    struct Case {
        std::string dos_path;
        std::string current;
        uint16_t error;  // 0: created as SUB/NEW.BIN
    };
    // The paths cover a full path, lower case without a drive, a name relative to the current
    // directory, a missing directory and a drive other than C:.
    for (const Case& c : {Case{"C:\\SUB\\NEW.BIN", "", 0}, Case{"\\sub\\new.bin", "", 0}, Case{"NEW.BIN", "SUB", 0},
                          Case{"C:\\NONE\\NEW.BIN", "", pc::dos_error::path_not_found},
                          Case{"D:\\NEW.BIN", "", pc::dos_error::path_not_found}}) {
        // A file left by an earlier row would hide a failed create, so each row starts without it.
        std::filesystem::remove(p.dir / "SUB" / "NEW.BIN");
        p.pc.dos.set_current_directory(c.current);
        pc::Cpu& cpu = p.m.cpu;
        // These calls come straight from the test with no program loaded, so it has to supply the
        // stack and the data segment itself.
        cpu.ss = 0x9000;
        cpu.sp = 0xFFFE;
        cpu.ds = 0x8000;
        p.m.mem.write_text(0x8000, 0, c.dos_path);
        p.m.mem.write_text(0x8000, 0x100, "grab");
        cpu.ax = 0x3C00;
        cpu.cx = 0;
        cpu.dx = 0;
        p.m.interrupt(0x21);
        // Carry tells how to read AX: an error code when set, a file handle when clear.
        ASSERT_EQ(cpu.carry(), c.error != 0) << c.dos_path;
        if (c.error) {
            EXPECT_EQ(cpu.ax, c.error);
            continue;
        }
        // AX is needed for the next function number and then receives the byte count, so the
        // handle must be saved first.
        const uint16_t handle = cpu.ax;
        cpu.ax = 0x4000;
        cpu.bx = handle;
        cpu.cx = 4;
        cpu.dx = 0x100;
        p.m.interrupt(0x21);
        EXPECT_EQ(cpu.ax, 4);
        // The handle is closed before the host file is compared, so the check sees the finished
        // file.
        cpu.ax = 0x3E00;
        cpu.bx = handle;
        p.m.interrupt(0x21);
        EXPECT_EQ(p.dir.read("SUB/NEW.BIN"), "grab") << c.dos_path;
    }
}

TEST(Dos, TheMultiplexDefaultAndTheMemoryCalls) {
    FullPc p;
    pc::Cpu& c = p.m.cpu;
    c.ss = 0x9000;
    c.sp = 0xFFFE;
    // No resident program has claimed this multiplex number, so the default handler must return
    // with AX and BX as they were.
    c.ax = 0xC401;
    c.bx = 0x1234;
    p.m.interrupt(0x2F);
    EXPECT_EQ(c.ax, 0xC401);
    EXPECT_EQ(c.bx, 0x1234);
    const uint16_t largest = p.pc.dos.largest_free_block();
    c.ax = 0x4800;
    c.bx = 0x100;
    p.m.interrupt(0x21);
    ASSERT_FALSE(c.carry());
    const uint16_t block = c.ax;
    // Shrinking from 100h to 20h paragraphs must join the tail to the free memory behind it. What
    // stays taken is 20h plus one paragraph for the control block, hence 21h.
    c.ax = 0x4A00;
    c.es = block;
    c.bx = 0x20;
    p.m.interrupt(0x21);
    EXPECT_FALSE(c.carry());
    EXPECT_EQ(p.pc.dos.largest_free_block(), largest - 0x21);
    // FFFFh paragraphs are more than the machine has. The call must fail and report in BX the
    // largest block that could be had.
    c.ax = 0x4800;
    c.bx = 0xFFFF;
    p.m.interrupt(0x21);
    EXPECT_TRUE(c.carry());
    EXPECT_EQ(c.ax, pc::dos_error::not_enough_memory);
    EXPECT_EQ(c.bx, largest - 0x21);
    c.ax = 0x4900;
    c.es = block;
    p.m.interrupt(0x21);
    EXPECT_FALSE(c.carry());
    // Getting the full size back shows that the released block was merged with its free neighbour,
    // control block included.
    EXPECT_EQ(p.pc.dos.largest_free_block(), largest);
}

}  // namespace
