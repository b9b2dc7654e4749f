/*
 * Enters native routines the way a PC enters interrupt handlers, and comes back from them.
 * Software interrupts, hardware requests and chained handlers all go through dispatch, which
 * builds the stack frame, runs the routine and undoes the frame as its result says. Whenever IF
 * may have come on, pending requests are taken, so handlers can nest. Ending a program is the
 * exception: a thrown Transfer skips the returns and is caught by the call waiting at that
 * address.
 */
#include "pc/machine.hpp"

#include <cstdio>

namespace pc {

namespace {

std::string address_text(FarPtr at) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", at.segment, at.offset);
    return text;
}

}  // namespace

Machine::Machine() { pic.attach(ports); }

// Routines are keyed by linear address, so F000:0010 and F001:0000 name the same one, and a second
// bind replaces the first.
void Machine::bind(FarPtr at, Routine routine) { routines_[linear(at)] = std::move(routine); }

FarPtr Machine::bind_rom(Routine routine) {
    FarPtr at{rom_segment, next_rom_offset_};
    next_rom_offset_ = uint16_t(next_rom_offset_ + 4);
    bind(at, std::move(routine));
    return at;
}

void Machine::unbind_segment_range(uint16_t first, uint16_t last) {
    // The upper limit covers the last segment's own paragraph, offsets 0 to 0Fh.
    routines_.erase(routines_.lower_bound(linear(first, 0)), routines_.upper_bound(linear(last, 0x000F)));
}

void Machine::push(uint16_t value) {
    cpu.sp = uint16_t(cpu.sp - 2);
    mem.write16(cpu.ss, cpu.sp, value);
}

uint16_t Machine::pop() {
    uint16_t value = mem.read16(cpu.ss, cpu.sp);
    cpu.sp = uint16_t(cpu.sp + 2);
    return value;
}

const Routine& Machine::routine_at(FarPtr at) const {
    auto it = routines_.find(linear(at));
    if (it == routines_.end()) throw MachineFault("no code at " + address_text(at));
    return it->second;
}

Return Machine::jump(FarPtr at) {
    // A copy is needed: the routine may unbind its own address while it runs, which would destroy
    // a referenced one.
    Routine routine = routine_at(at);
    cpu.cs = at.segment;
    cpu.ip = at.offset;
    return routine(*this);
}

void Machine::dispatch(FarPtr at, bool clear_if, uint16_t pushed_flags) {
    Routine routine = routine_at(at);
    push(pushed_flags);
    push(cpu.cs);
    push(cpu.ip);
    const uint16_t ss = cpu.ss, sp = cpu.sp;
    if (clear_if) cpu.set(flag::interrupt | flag::trap, false);
    cpu.cs = at.segment;
    cpu.ip = at.offset;
    Return how = routine(*this);
    // The frame can only be popped from where it was pushed, so a changed SS:SP is a fault.
    if (cpu.ss != ss || cpu.sp != sp)
        throw MachineFault("the routine at " + address_text(at) + " returned on another stack");
    cpu.ip = pop();
    cpu.cs = pop();
    uint16_t saved_flags = pop();
    if (how == Return::interrupt) set_flags(saved_flags);
    else take_pending_interrupts();
}

void Machine::interrupt(uint8_t n) { dispatch(vector(n), true, cpu.flags); }

void Machine::call_handler(FarPtr at, uint16_t flags) { dispatch(at, false, flags); }

bool Machine::run_resumable(FarPtr resume_at, const std::function<void()>& body) {
    try {
        body();
        return false;
    } catch (const Transfer& transfer) {
        // A transfer meant for another address goes on to an outer call.
        if (!(transfer.target == resume_at)) throw;
    }
    cpu.cs = resume_at.segment;
    cpu.ip = resume_at.offset;
    if (after_transfer_) after_transfer_();
    return true;
}

bool Machine::interrupt_resumable(uint8_t n, FarPtr resume_at) {
    return run_resumable(resume_at, [&] { interrupt(n); });
}

void Machine::transfer_to(FarPtr target) { throw Transfer{target}; }

void Machine::sti() {
    cpu.set(flag::interrupt, true);
    take_pending_interrupts();
}

void Machine::set_flags(uint16_t flags) {
    cpu.flags = flags;
    take_pending_interrupts();
}

void Machine::raise_irq(int line) {
    pic.request(line);
    take_pending_interrupts();
}

void Machine::take_pending_interrupts() {
    while (interrupts_enabled()) {
        std::optional<int> line = pic.acknowledge();
        if (!line) return;
        interrupt(uint8_t(Pic::vector_base + *line));
    }
}

void Machine::run_until(Time t) {
    // Checked afresh on each turn, since an event may schedule another one due by T.
    while (clock.has_events() && clock.next_time() <= t) {
        clock.fire_next();
        take_pending_interrupts();
    }
    clock.advance_to(t);
}

void Machine::wait_for_event() {
    sti();
    if (clock.only_periodic_left()) {
        if (!feeder_ || !feeder_()) throw InputExhausted();
        // Returns without firing a clock event, so callers must test their condition again in a
        // loop.
        take_pending_interrupts();
        return;
    }
    clock.fire_next();
    take_pending_interrupts();
}

}  // namespace pc
