// The virtual clock: time counts input cycles of the interval timer
// (1193182 per second, so one 18.2 Hz timer tick is 65536 cycles) and moves
// only when the machine is told to run or a service waits. Events are kept
// in time order (ties in the order they were scheduled).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace pc {

using Time = uint64_t;
inline constexpr Time cycles_per_second = 1193182;
inline constexpr Time tick_cycles = 65536;
inline constexpr Time ticks(uint64_t n) { return n * tick_cycles; }
inline constexpr Time milliseconds(uint64_t ms) { return ms * cycles_per_second / 1000; }

class Clock {
public:
    using Action = std::function<void()>;

    Time now() const { return now_; }
    // A periodic event (the timer tick) alone never satisfies a wait for input.
    void schedule(Time at, Action action, bool periodic = false);
    bool has_events() const { return !events_.empty(); }
    bool only_periodic_left() const { return one_shot_count_ == 0; }
    Time next_time() const { return events_.begin()->first.first; }
    // Advances to the first event, removes it and runs its action.
    void fire_next();
    void advance_to(Time t) { if (t > now_) now_ = t; }

private:
    struct Event {
        Action action;
        bool periodic;
    };
    std::map<std::pair<Time, uint64_t>, Event> events_;
    uint64_t sequence_ = 0;
    int one_shot_count_ = 0;
    Time now_ = 0;
};

}  // namespace pc
