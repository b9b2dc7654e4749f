// The busy test term by term: a hot key pressed while one BIOS service runs
// or while DOS is in a critical error pops up at the first tick after it.
#include <gtest/gtest.h>

#include "pc/dos.hpp"
#include "tests/vidkaptr/grabber_fixture.hpp"

namespace vidkaptr_test {
namespace {

constexpr double busy_ends = 3.75;  // ticks after the hot key's tick

// A handler of VECTOR, set before the install so that the grabber's hook
// chains to it, which keeps the machine running inside the service until
// BUSY_UNTIL once ARMED is set.
void slow_service_behind_grabber(GrabberPc& g, uint8_t vector, bool& armed, pc::Time& busy_until) {
    const pc::FarPtr service = g.m.vector(vector);
    g.m.set_vector(vector, g.m.bind_rom([&armed, &busy_until, service](pc::Machine& m) {
        if (armed) {
            armed = false;
            m.sti();
            m.run_until(busy_until);
        }
        return m.jump(service);
    }));
}

struct BusyCase {
    const char* name;
    uint8_t vector;  // the slow service, or 0: DOS's critical-error flag raised instead
    uint16_t ax;
};

class BusyWhile : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusyWhile, NoPopUpUntilItEnds) {
    const BusyCase& c = GetParam();
    GrabberPc g;
    bool armed = false;
    pc::Time busy_until = 0;
    if (c.vector != 0) slow_service_behind_grabber(g, c.vector, armed, busy_until);
    g.install();
    const uint64_t k = tick_now(g.m) + 1;
    busy_until = at_tick(k, busy_ends);
    g.hot_key_at(at_tick(k, 0.5));
    g.add_program("BUSY.EXE", [&](pc::Machine& m) {
        if (c.vector != 0) {
            armed = true;
            m.cpu.ax = c.ax;
            m.interrupt(c.vector);
        } else {
            m.mem.write8(pc::Dos::kernel_segment, pc::Dos::critical_error_offset, 1);
            m.run_until(busy_until);
            m.mem.write8(pc::Dos::kernel_segment, pc::Dos::critical_error_offset, 0);
        }
        m.run_for(pc::ticks(5));
        return 0;
    });
    g.pc.dos.run("BUSY.EXE", "");
    ASSERT_EQ(g.grabs.size(), 1u);
    EXPECT_EQ(g.grabs[0].at / pc::tick_cycles, k + uint64_t(busy_ends) + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BusyWhile,
                         ::testing::Values(BusyCase{"VideoBios", 0x10, 0x0F00},
                                           BusyCase{"KeyboardBios", 0x16, 0x0100},
                                           BusyCase{"DosCriticalError", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vidkaptr_test
