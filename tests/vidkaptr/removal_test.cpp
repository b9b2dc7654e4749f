// The multiplex interface and removal: the resident copy removes itself,
// refuses when a later program holds one of its vectors, and answers calls.
#include <gtest/gtest.h>

#include "pc/dos.hpp"
#include "tests/vidkaptr/grabber_fixture.hpp"

namespace vidkaptr_test {
namespace {

// Snapshot of the eight vectors in the order of vidkaptr::hooks, so two snapshots can be compared
// whole with ==. Taken before an install, it is what a complete removal has to bring back.
std::array<pc::FarPtr, 8> hooked_vectors(const pc::Machine& m) {
    std::array<pc::FarPtr, 8> v;
    for (std::size_t i = 0; i < 8; ++i) v[i] = m.vector(vidkaptr::hooks[i].vector);
    return v;
}

// Finds the program by its PSP, which lies 0x10 paragraphs (256 bytes) below its code segment.
// Call it only while the copy is resident: the result of the lookup is dereferenced unchecked, and
// a program of another type makes the cast throw std::bad_cast.
const vidkaptr::Grabber& resident_copy(const GrabberPc& g) {
    return dynamic_cast<const vidkaptr::Grabber&>(*g.pc.dos.program(uint16_t(g.resident_cs - 0x10)));
}

// A later program's hook of int 21h in front of the grabber's.
void hook_dos_in_front(GrabberPc& g) {
    // The old vector is read before it is replaced and captured by value; read afterwards, it
    // would be the new hook's own address and the hook would jump to itself.
    const pc::FarPtr chain = g.m.vector(0x21);
    g.m.set_vector(0x21, g.m.bind_rom([chain](pc::Machine& m) { return m.jump(chain); }));
}

TEST(Removal, DashDRemovesTheCopyPuttingBackAllEightVectorsAndItsMemory) {
    GrabberPc g;
    const auto before = hooked_vectors(g.m);
    // Both measurements must precede the install, as they are the state the removal is compared
    // with.
    const uint16_t free_at_start = g.pc.dos.largest_free_block();
    g.install();
    const uint16_t psp = uint16_t(g.resident_cs - 0x10);
    ASSERT_TRUE(g.pc.dos.program_alive(psp));
    // Drops what the install printed, so the check below sees only the output of the removal.
    g.console.out.clear();
    EXPECT_EQ(g.remove(), 0);
    EXPECT_EQ(g.console.out, "");
    EXPECT_FALSE(g.pc.dos.last_run_stayed_resident());
    EXPECT_FALSE(g.pc.dos.program_alive(psp));
    EXPECT_EQ(hooked_vectors(g.m), before);
    EXPECT_EQ(g.pc.dos.largest_free_block(), free_at_start);
    // The run that removed the copy must also leave DOS itself as it was: the root program current
    // again and the busy flag at zero.
    EXPECT_EQ(g.pc.dos.current_psp(), g.pc.dos.root_psp());
    EXPECT_EQ(g.pc.dos.busy_flag(), 0);
    // A fresh install works again, and so does its removal.
    g.install();
    EXPECT_TRUE(g.pc.dos.last_run_stayed_resident());
    EXPECT_EQ(g.remove(), 0);
    EXPECT_EQ(hooked_vectors(g.m), before);
}

TEST(Removal, DashDWithNoCopyResidentPrintsAndChangesNothing) {
    GrabberPc g;
    const auto before = hooked_vectors(g.m);
    const uint16_t free_at_start = g.pc.dos.largest_free_block();
    // The exit code is 0 here just as after a real removal, so it cannot tell the two apart; the
    // vectors and the free memory are compared instead.
    EXPECT_EQ(g.remove(), 0);
    EXPECT_EQ(g.console.out, "");
    EXPECT_EQ(hooked_vectors(g.m), before);
    EXPECT_EQ(g.pc.dos.largest_free_block(), free_at_start);
}

TEST(Removal, ALaterHookOfDosSwitchesTheCopyOffUntilTheVectorIsGivenBack) {
    GrabberPc g;
    const auto before = hooked_vectors(g.m);
    g.install();
    const uint16_t psp = uint16_t(g.resident_cs - 0x10);
    // Another resident program hooks int 21h behind the grabber.
    pc::FarPtr grabber_dos_hook{};
    g.add_program("HOOK21.EXE", [&](pc::Machine& m) {
        // Kept in a variable of the test as well as in the chain, because the test later writes
        // this address back to int 21h.
        grabber_dos_hook = m.vector(0x21);
        pc::FarPtr chain = grabber_dos_hook;
        pc::FarPtr own{m.cpu.cs, 0x0010};
        m.bind(own, [chain](pc::Machine& mm) { return mm.jump(chain); });
        m.set_vector(0x21, own);
        return 0;
    }, true);
    g.pc.dos.run("HOOK21.EXE", "");
    ASSERT_TRUE(g.pc.dos.last_run_stayed_resident());
    // The program exits with 0 although the copy stays; the refusal shows only in the live PSP,
    // the kept multiplex vector and the disabled state.
    EXPECT_EQ(g.remove(), 0);
    EXPECT_EQ(g.console.out.find("Doshlo"), std::string::npos);
    EXPECT_TRUE(g.pc.dos.program_alive(psp));
    EXPECT_EQ(g.m.vector(0x2F), g.own(vidkaptr::code::multiplex_hook));
    EXPECT_EQ(resident_copy(g).state().disabled, 0x0F);
    // Switched off: the hot key is ignored, the hooks still chain.
    g.hot_key_at(after(g.m, 1));
    g.m.run_for(pc::ticks(12));
    EXPECT_TRUE(g.grabs.empty());
    // The multiplex interface still answers.
    g.m.cpu.ax = 0xC400;
    g.m.interrupt(0x2F);
    EXPECT_EQ(g.m.cpu.al(), 0xFF);
    // The other program gives the vector back: the next removal succeeds.
    g.m.set_vector(0x21, grabber_dos_hook);
    EXPECT_EQ(g.remove(), 0);
    EXPECT_FALSE(g.pc.dos.program_alive(psp));
    EXPECT_EQ(hooked_vectors(g.m), before);
}

// One call of int 2Fh: AX going in and AX expected back.
struct MultiplexCase {
    const char* name;
    uint16_t ax;
    uint16_t ax_after;
};

class Multiplex : public ::testing::TestWithParam<MultiplexCase> {};

TEST_P(Multiplex, AnswersItsNumberAndPassesOthersUnchanged) {
    GrabberPc g;
    g.install();
    pc::Cpu& c = g.m.cpu;
    c.ax = GetParam().ax;
    // Five different values, so that a register lost or swapped with another is noticed.
    c.bx = 0x1111;
    c.cx = 0x2222;
    c.dx = 0x3333;
    c.si = 0x4444;
    c.di = 0x5555;
    g.m.interrupt(0x2F);
    EXPECT_EQ(c.ax, GetParam().ax_after);
    EXPECT_EQ(c.bx, 0x1111);
    EXPECT_EQ(c.cx, 0x2222);
    EXPECT_EQ(c.dx, 0x3333);
    EXPECT_EQ(c.si, 0x4444);
    EXPECT_EQ(c.di, 0x5555);
}

// The number is in AH and the function in AL. 0xC400 comes back as 0xC4FF, with AH kept and AL set
// to FF; 0xC405 has the right number but comes back untouched, as do calls with another AH.
INSTANTIATE_TEST_SUITE_P(Calls, Multiplex,
                         ::testing::Values(MultiplexCase{"InstalledCheck", 0xC400, 0xC4FF},
                                           MultiplexCase{"OtherFunction", 0xC405, 0xC405},
                                           MultiplexCase{"OtherNumber", 0xC500, 0xC500},
                                           MultiplexCase{"PrintSpooler", 0x0100, 0x0100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Removal, ARemovalAskedDuringAGrabIsAnsweredWithOneAndChangesNothing) {
    GrabberPc g;
    g.install();
    const auto hooked = hooked_vectors(g.m);
    uint16_t answer = 0;
    // Runs while the grab is in progress, so the request reaches a busy copy. It already has 01 in
    // AL, so an answer of one leaves AX at 0xC401; the vectors and the live program below show
    // that nothing was removed.
    g.during_grab = [&](pc::Machine& m) {
        m.cpu.ax = 0xC401;
        m.cpu.bx = 0x1234;
        m.cpu.dx = 0x0010;
        m.interrupt(0x2F);
        answer = m.cpu.ax;
    };
    g.hot_key_at(after(g.m, 1));
    g.m.run_for(pc::ticks(3));
    // Must be an ASSERT: without a grab the callback would not have run, and the answer would
    // still be its initial 0.
    ASSERT_EQ(g.grabs.size(), 1u);
    EXPECT_EQ(answer, 0xC401);
    EXPECT_EQ(hooked_vectors(g.m), hooked);
    EXPECT_TRUE(g.pc.dos.program_alive(uint16_t(g.resident_cs - 0x10)));
    // Still active afterwards.
    g.hot_key_at(after(g.m, 1));
    g.m.run_for(pc::ticks(3));
    EXPECT_EQ(g.grabs.size(), 2u);
}

// The result is what tsr_remove returns: 1 with no copy found, 2 when it was removed, 3 when it
// refused.
struct ClientCase {
    const char* name;
    bool installed;
    bool dos_hooked_in_front;
    int16_t result;
};

class RemovalClient : public ::testing::TestWithParam<ClientCase> {};

TEST_P(RemovalClient, ReadsTheOutcomeAndGetsItsRegistersBack) {
    const ClientCase& c = GetParam();
    GrabberPc g;
    if (c.installed) g.install();
    // Has to follow the install, or the grabber would hook in front of this one and the removal
    // would not be refused.
    if (c.dos_hooked_in_front) hook_dos_in_front(g);
    int16_t result = 0;
    std::array<uint16_t, 4> before{}, after{};  // SS, SP, DS, ES
    g.add_program("CLIENT.EXE", [&](pc::Machine& m) {
        // A removal client in this program's own image.
        const uint16_t cs = m.cpu.cs;
        auto client = vidkaptr::program_file().load(m, {uint16_t(cs - 0x10), cs, uint16_t(cs + 0x10), 0});
        // DS and ES get distinctive values before the snapshot, so a call that returned with its
        // own segments in them would fail the comparison.
        m.cpu.ds = 0x1234;
        m.cpu.es = 0x5678;
        before = {m.cpu.ss, m.cpu.sp, m.cpu.ds, m.cpu.es};
        result = static_cast<vidkaptr::Grabber&>(*client).tsr_remove();
        after = {m.cpu.ss, m.cpu.sp, m.cpu.ds, m.cpu.es};
        return 0;
    });
    g.pc.dos.run("CLIENT.EXE", "");
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(after, before);
    if (c.installed) {
        // Only outcome 2 ends the resident program; after 3 it must still be alive.
        EXPECT_EQ(g.pc.dos.program_alive(uint16_t(g.resident_cs - 0x10)), c.result != 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RemovalClient,
                         ::testing::Values(ClientCase{"NoCopy", false, false, 1},
                                           ClientCase{"Removed", true, false, 2},
                                           ClientCase{"Refused", true, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Multiplex, ACallWhileTheCopyWorksOnOneReturnsAtOnceUnchanged) {
    GrabberPc g;
    // A DOS hook set before the install, so the grabber's hook chains to it:
    // the removal's first vector restored through DOS makes a multiplex call.
    bool armed = false;
    uint16_t answer = 0;
    const pc::FarPtr dos = g.m.vector(0x21);
    g.m.set_vector(0x21, g.m.bind_rom([&, dos](pc::Machine& m) {
        // AH 25h is the DOS call that sets a vector and AL 08h names the vector. Clearing armed
        // before the nested call makes this fire once.
        if (armed && m.cpu.ax == 0x2508) {
            armed = false;
            // AX is saved around the nested call because the DOS function jumped to below still
            // needs 0x2508 in it.
            const uint16_t ax = m.cpu.ax;
            m.cpu.ax = 0xC400;
            m.interrupt(0x2F);
            answer = m.cpu.ax;
            m.cpu.ax = ax;
        }
        return m.jump(dos);
    }));
    // Taken with the test's own DOS hook in place, so the removal must bring back that hook and
    // not the vector beneath it.
    const auto before = hooked_vectors(g.m);
    g.install();
    // Armed only after the install, so that vectors set during the install cannot trigger the
    // nested call.
    armed = true;
    EXPECT_EQ(g.remove(), 0);
    // Proves that the nested call really took place; the answer is then 0xC400 and not the 0xC4FF
    // an idle copy gives.
    EXPECT_FALSE(armed);
    EXPECT_EQ(answer, 0xC400);
    EXPECT_EQ(hooked_vectors(g.m), before);
}

}  // namespace
}  // namespace vidkaptr_test
