// Whole writes to a descriptor that may be non-blocking.
//
// Another program sharing a pipe or a terminal may have set O_NONBLOCK on it:
// a write that finds no room then waits for room instead of failing. Both
// routines are async-signal-safe (write and poll only).
#pragma once

#include <string_view>

namespace host {

// Writes all of BYTES to descriptor FD; false when a write fails.
bool write_fully(int fd, std::string_view bytes) noexcept;

// After a write to FD that failed with ERR: true when it is to be tried
// again, for it was interrupted or FD had no room and has room now.
bool write_again(int fd, int err) noexcept;

}  // namespace host
