// Standard output gathered off a terminal and sent in large writes.
//
// The bytes wait in one fixed block of PIPE_BUF bytes, so that every write to
// a pipe is whole or not at all. A signal handler that ends the program sends
// what is waiting with send_gathered_output. The block goes out at most once:
// while the program's own write of it is under way (a full pipe, say) the
// handler sends nothing, and that block is lost as with any program ended
// mid-write.
#pragma once

#include <string_view>

namespace host {

// Holds BYTES for standard output, sending the block whenever it fills.
// A failed write drops what was held and throws ConsoleWriteFailed.
void gather_output(std::string_view bytes);

// Sends what is held; a failed write drops it and throws ConsoleWriteFailed.
void send_output();

// Sends what is held, with write(2) and poll(2) alone and no allocation, so a
// signal handler may call it before the process ends. The first call claims
// the block: any later call sends nothing. Failures are ignored.
void send_gathered_output() noexcept;

}  // namespace host
