// An emulated PC with a VGA and VIDKAPTR.EXE on drive C: (a temporary
// directory), whose grab routine records what a pop-up set up for it; and
// small native programs that play "the program that runs next".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/console_io.hpp"
#include "pc/pc.hpp"
#include "pc/video.hpp"
#include "tests/support/test_support.hpp"
#include "vidkaptr/grabber.hpp"

namespace vidkaptr_test {

// What one pop-up handed the grab routine.
struct GrabSeen {
    pc::Time at = 0;
    uint16_t psp = 0;
    pc::FarPtr dta{};
    pc::FarPtr vectors[3]{};  // 1Bh, 23h, 24h
    uint16_t ss = 0, sp = 0, ds = 0;
    uint8_t busy_flag = 0;
    vidkaptr::ScreenDescription screen{};
    std::string path;
};

// Ticks of the virtual clock from now.
inline pc::Time after(const pc::Machine& m, uint64_t n) { return m.clock.now() + pc::ticks(n); }
// The time of tick K from the start of the clock, plus a fraction of a tick.
inline pc::Time at_tick(uint64_t k, double fraction = 0.0) { return pc::ticks(k) + pc::Time(fraction * pc::tick_cycles); }
inline uint64_t tick_now(const pc::Machine& m) { return m.clock.now() / pc::tick_cycles; }

class GrabberPc {
public:
    explicit GrabberPc(pc::Adapter adapter = pc::Adapter::vga);

    // Installs VIDKAPTR with TAIL; Enter is typed a tick after the start.
    std::optional<int> install(const std::string& tail = " ");
    std::optional<int> remove() { return pc.dos.run("VIDKAPTR.EXE", "-D"); }
    // A program that runs BODY and ends with its result (or stays resident, keeping its prefix block).
    void add_program(const std::string& name, std::function<int(pc::Machine&)> body, bool resident = false);
    // Ctrl and left Shift (or another shift key) pressed at AT and released a tick later.
    void hot_key_at(pc::Time at, uint8_t shift_key = pc::scan::left_shift);

    pc::FarPtr own(uint8_t vector_entry_offset) const;  // an entry of the resident copy
    uint16_t resident_code_segment() const { return resident_cs; }

    suite_test::TempDir dir;
    host::ScriptedConsole console;
    pc::Pc pc;
    pc::Machine& m;
    pc::Video video;
    std::vector<GrabSeen> grabs;
    std::function<void(pc::Machine&)> during_grab;  // runs inside the grab routine
    uint16_t resident_cs = 0;
};

}  // namespace vidkaptr_test
