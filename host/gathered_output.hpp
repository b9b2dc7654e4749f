// Standard output gathered off a terminal and sent in large writes.
//
// The bytes wait in one fixed block of PIPE_BUF bytes, so that every write to
// a pipe is whole or not at all: a signal handler that ends the program sends
// what is waiting with send_gathered_output (console_io.hpp). It never sends a
// byte twice: while a block's write is under way (a full pipe, say) it sends
// nothing, and that block is lost as with any program ended mid-write.
#pragma once

#include <string_view>

namespace host {

// Writes all of BYTES to descriptor FD; false when a write fails.
bool write_fully(int fd, std::string_view bytes) noexcept;

// Holds BYTES for standard output, sending the block whenever it fills.
// A failed write drops what was held and throws ConsoleWriteFailed.
void gather_output(std::string_view bytes);

// Sends what is held; a failed write drops it and throws ConsoleWriteFailed.
void send_output();

}  // namespace host
