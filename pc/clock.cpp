/*
 * Keeps the ordered event queue of the virtual clock.
 */
#include "pc/clock.hpp"

namespace pc {

void Clock::schedule(Time at, Action action, bool periodic) {
    events_.emplace(std::make_pair(at < now_ ? now_ : at, sequence_++), Event{std::move(action), periodic});
    if (!periodic) ++one_shot_count_;
}

void Clock::fire_next() {
    auto it = events_.begin();
    advance_to(it->first.first);
    // Moved out and erased before it runs, since the action may schedule further events.
    Event event = std::move(it->second);
    events_.erase(it);
    if (!event.periodic) --one_shot_count_;
    event.action();
}

}  // namespace pc
