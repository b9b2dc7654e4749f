// The process's standard handles, made safe before anything else happens.
#pragma once

#include "host/terminal.hpp"

namespace host {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no
// file a program opens takes a console descriptor, and has a write to a closed
// pipe fail (EPIPE, a failed console write) instead of ending the process.
void claim_standard_handles();

// A program's hold on its console for its whole run, taken first in main:
// the standard handles claimed, the terminal held (terminal.hpp), and the
// console's gathered output sent first when a signal ends the program.
class ProcessConsole {
public:
    ProcessConsole();

private:
    struct Claimed {
        Claimed() { claim_standard_handles(); }
    } claimed_;  // before the terminal is looked at
    TerminalHold terminal_;
};

}  // namespace host
