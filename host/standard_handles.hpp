// The process's standard handles, made safe before anything else happens.
#pragma once

namespace host {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no
// file a program opens takes a console descriptor, and has a write to a closed
// pipe fail (EPIPE, a failed console write) instead of ending the process.
void claim_standard_handles();

}  // namespace host
