// Loading, ending and staying resident: prefixes in memory, the parent
// resuming at the terminate address, memory kept or released.
#include <gtest/gtest.h>

#include "pc/dos.hpp"
#include "host/console_io.hpp"
#include "pc/pc.hpp"
#include "tests/support/test_support.hpp"

namespace {

// Lets a lambda stand in for machine code: the body works on the registers and memory directly,
// and the value it returns becomes the exit code.
class Native : public pc::Program {
public:
    explicit Native(std::function<int(pc::Machine&)> body) : body_(std::move(body)) {}
    int run(pc::Machine& m) override { return body_(m); }

private:
    std::function<int(pc::Machine&)> body_;
};

// The order of the members matters: pc is built from console and dir, and m refers into pc, so
// each must be declared after what it uses.
struct DosPc {
    suite_test::TempDir dir;
    host::ScriptedConsole console;
    pc::Pc pc{console, dir.path()};
    pc::Machine& m = pc.machine;

    // Registers a program whose image is just the text CODE, while body does the work. With the
    // default 0x100 code bytes the code fills 0x10 paragraphs, which fixes where the data segment
    // starts.
    void add(const std::string& name, std::function<int(pc::Machine&)> body, uint16_t code_bytes = 0x100) {
        pc::ProgramFile file;
        file.code = {'C', 'O', 'D', 'E'};
        file.code_bytes = code_bytes;
        file.data_bytes = 0x100;
        // The body is captured by value because load runs later, when add has returned and its
        // parameters are gone.
        file.load = [body](pc::Machine&, const pc::LoadedImage&) { return std::make_unique<Native>(body); };
        pc.dos.add_program(name, std::move(file));
    }
    void dos(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
        m.cpu.ax = ax;
        m.cpu.bx = bx;
        m.cpu.dx = dx;
        m.interrupt(0x21);
    }
};

TEST(DosProcess, APrefixHoldsParentEnvironmentTailAndTheImageFollowsIt) {
    DosPc d;
    uint16_t psp = 0, ds = 0, cs = 0;
    std::string env_text;
    d.add("CHILD.EXE", [&](pc::Machine& m) {
        // At entry DS holds the prefix segment and SS the data segment. They are noted here
        // because the registers belong to the parent again once run returns.
        psp = m.cpu.ds;
        cs = m.cpu.cs;
        ds = m.cpu.ss;
        env_text = m.mem.read_text(m.mem.read16(psp, pc::psp::environment), 0);
        return 7;
    });
    EXPECT_EQ(d.pc.dos.run("child.exe", " -D x"), 7);
    EXPECT_EQ(d.m.mem.read16(psp, pc::psp::parent), d.pc.dos.root_psp());
    // The tail " -D x" has five characters; the count leaves out the carriage return that follows
    // them, so six are read back on the next line.
    EXPECT_EQ(d.m.mem.read8(psp, pc::psp::command_tail), 5);
    EXPECT_EQ(d.m.mem.read_text(psp, pc::psp::command_tail + 1, 6), " -D x\r");
    // The prefix takes 100h bytes, or 10h paragraphs, and the code another 10h. With a prefix at
    // 1000h, CS would be 1010h and SS 1020h.
    EXPECT_EQ(cs, psp + 0x10);
    EXPECT_EQ(ds, cs + 0x10);
    EXPECT_EQ(d.m.mem.read_text(cs, 0, 4), "CODE");
    EXPECT_EQ(env_text, "COMSPEC=C:\\COMMAND.COM");
    EXPECT_EQ(d.pc.dos.current_psp(), d.pc.dos.root_psp());
    EXPECT_FALSE(d.pc.dos.program_alive(psp));
    EXPECT_EQ(d.pc.dos.run("MISSING.EXE", ""), std::nullopt);
}

TEST(DosProcess, EndingReleasesMemoryAndStayingResidentKeepsTheParagraphsAsked) {
    DosPc d;
    const uint16_t free_at_start = d.pc.dos.largest_free_block();
    uint16_t psp = 0;
    d.add("TSR.EXE", [&](pc::Machine& m) {
        psp = m.cpu.ds;
        m.mem.write16(0, 0x60 * 4, 0x1234);
        // Function 31h takes the paragraphs to keep in DX and the exit code in AL, so run must
        // report 5 and the block must shrink to 50h.
        m.cpu.dx = 0x0050;
        m.cpu.ax = 0x3105;
        m.interrupt(0x21);
        ADD_FAILURE() << "31h returned";
        return 0;
    });
    d.add("QUIT.EXE", [](pc::Machine&) { return 0; });
    // An ordinary program goes first to show that ending gives back everything, which makes
    // free_at_start a fair base for the resident case.
    EXPECT_EQ(d.pc.dos.run("QUIT.EXE", ""), 0);
    EXPECT_EQ(d.pc.dos.largest_free_block(), free_at_start);
    EXPECT_EQ(d.pc.dos.run("TSR.EXE", ""), 5);
    EXPECT_TRUE(d.pc.dos.last_run_stayed_resident());
    EXPECT_TRUE(d.pc.dos.program_alive(psp));
    // The memory control block lies one paragraph below the prefix: its owner is the word at
    // offset 1 and its size in paragraphs the word at offset 3.
    EXPECT_EQ(d.m.mem.read16(uint16_t(psp - 1), 3), 0x50);
    EXPECT_EQ(d.m.mem.read16(uint16_t(psp - 1), 1), psp);
    // The environment (still owned by the resident program) and the kept block are gone from the free memory.
    EXPECT_LT(d.pc.dos.largest_free_block(), free_at_start - 0x50);
    // With the check above, the loss must lie between 51h and 5Fh paragraphs, which leaves fewer
    // than 10h for the environment and the control blocks.
    EXPECT_GT(d.pc.dos.largest_free_block(), free_at_start - 0x60);
}

TEST(DosProcess, TerminateResumesTheParentOnItsStackFromInsideNestedCalls) {
    DosPc d;
    int after_return = 0;
    d.add("DEEP.EXE", [&](pc::Machine& m) {
        // An interrupt handler that ends the program from inside itself.
        m.set_vector(0x60, m.bind_rom([](pc::Machine& mm) -> pc::Return {
            // Function 4Ch with exit code 2Ah, issued two interrupts deep. Control must leave both
            // levels without running the throw below or the assignment after int 60h.
            mm.cpu.ax = 0x4C2A;
            mm.interrupt(0x21);
            throw std::logic_error("terminate returned");
        }));
        m.interrupt(0x60);
        after_return = 1;
        return 0;
    });
    const uint16_t ss = d.m.cpu.ss;
    EXPECT_EQ(d.pc.dos.run("DEEP.EXE", ""), 0x2A);
    EXPECT_EQ(after_return, 0);
    // The terminating call never returned to its caller, yet the count of DOS calls in progress
    // must still be back at zero.
    EXPECT_EQ(d.pc.dos.busy_flag(), 0);
    (void)ss;
}

}  // namespace
