// The emulated PC's core: memory, processor state, ports, interrupt
// controller, virtual clock, and native routines bound to far addresses.
//
// No x86 instruction runs. `interrupt(n)` reads vector n from the table at
// 0000:0000, pushes FLAGS, CS and IP on SS:SP, clears IF and TF, sets CS:IP
// to the vector and runs the routine bound there. The routine's result says
// how it returns: an interrupt return pops IP, CS and FLAGS (the caller's
// flags come back); a far return that keeps flags pops IP and CS and drops
// the saved FLAGS word (the flags the routine produced stay). Calling an
// address with no routine bound is a crash of the emulated program and is
// thrown as MachineFault.
//
// Hardware interrupts are requested at the controller and taken whenever IF
// is set at an interrupt point: when `sti` or a return restores IF, and
// between the clock events a run or a wait delivers. Ending a program moves
// control to its parent's terminate address by unwinding the native call
// stack to the call that was made with that address as its resume point.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "pc/address.hpp"
#include "pc/clock.hpp"
#include "pc/cpu.hpp"
#include "pc/memory.hpp"
#include "pc/pic.hpp"
#include "pc/ports.hpp"

namespace pc {

class Machine;

enum class Return {
    interrupt,           // IRET: pop IP, CS, FLAGS
    far_keep_flags,      // RETF 2: pop IP, CS, drop the saved FLAGS
};
using Routine = std::function<Return(Machine&)>;

// The emulated program did something a PC would crash or hang on.
struct MachineFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A wait found nothing left that could end it: no scheduled key, disk end
// or other one-shot event, and the input feeder has nothing more.
struct InputExhausted : std::runtime_error {
    InputExhausted() : std::runtime_error("the emulated PC waits for input that never comes") {}
};

class Machine {
public:
    static constexpr uint16_t rom_segment = 0xF000;

    Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Memory mem;
    Cpu cpu;
    Ports ports;
    Pic pic;
    Clock clock;

    // Native code at far addresses.
    void bind(FarPtr at, Routine routine);
    FarPtr bind_rom(Routine routine);  // at the next free address of the ROM segment
    void unbind_segment_range(uint16_t first, uint16_t last);  // segments first..last inclusive
    bool is_bound(FarPtr at) const { return routines_.count(linear(at)) != 0; }

    // The interrupt vector table.
    FarPtr vector(uint8_t n) const { return mem.read_far(0, uint16_t(n * 4)); }
    void set_vector(uint8_t n, FarPtr at) { mem.write_far(0, uint16_t(n * 4), at); }

    // The stack at SS:SP.
    void push(uint16_t value);
    uint16_t pop();

    // Software interrupt n through the vector table.
    void interrupt(uint8_t n);
    // PUSHF, then a far call to a handler address (chaining to a saved vector).
    void call_handler(FarPtr at) { call_handler(at, cpu.flags); }
    // The same with FLAGS pushed in place of the current flags.
    void call_handler(FarPtr at, uint16_t flags);
    // JMP FAR from inside a routine: the handler at AT runs on the caller's
    // frame and returns for it.
    Return jump(FarPtr at);
    // At a routine's entry: the FLAGS word its caller pushed.
    uint16_t frame_flags() const { return mem.read16(cpu.ss, uint16_t(cpu.sp + 4)); }
    // interrupt(n), with a second way out: true when a program ended and its
    // parent resumed at RESUME_AT (the registers then are as DOS left them).
    bool interrupt_resumable(uint8_t n, FarPtr resume_at);
    // Runs BODY; true when a program ended during it and its parent resumed at RESUME_AT.
    bool run_resumable(FarPtr resume_at, const std::function<void()>& body);
    // Leaves the running native code for TARGET (used by DOS when a program ends).
    [[noreturn]] void transfer_to(FarPtr target);
    // Called after every completed transfer, once the abandoned frames are gone.
    void set_after_transfer(std::function<void()> action) { after_transfer_ = std::move(action); }

    // Interrupt flag.
    void cli() { cpu.set(flag::interrupt, false); }
    void sti();
    bool interrupts_enabled() const { return cpu.test(flag::interrupt); }
    void set_flags(uint16_t flags);  // as POPF: may enable interrupts and take pending ones
    void raise_irq(int line);
    void take_pending_interrupts();

    // Time.
    void run_until(Time t);  // delivers every event due up to T
    void run_for(Time duration) { run_until(clock.now() + duration); }
    // A blocked service's pause (HLT): enables interrupts, delivers the next
    // event; when only periodic events are left, asks the input feeder first.
    void wait_for_event();
    // Called when a wait has nothing but periodic events left; returns false
    // when no more input will come.
    void set_input_feeder(std::function<bool()> feeder) { feeder_ = std::move(feeder); }

private:
    struct Transfer {
        FarPtr target;
    };
    void dispatch(FarPtr at, bool clear_if, uint16_t pushed_flags);
    const Routine& routine_at(FarPtr at) const;

    std::map<uint32_t, Routine> routines_;
    uint16_t next_rom_offset_ = 0;
    std::function<bool()> feeder_;
    std::function<void()> after_transfer_;
};

}  // namespace pc
