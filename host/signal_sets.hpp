// The signals a program handles while it holds the terminal.
#pragma once

#include <signal.h>

namespace host {

// The ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and the job-control
// ones (SIGTSTP, SIGCONT, SIGWINCH): a handler that ends the program holds
// them all off while it runs, so no other handler sends the program's last
// bytes a second time or ends it first. Async-signal-safe.
sigset_t ending_signals_held() noexcept;

}  // namespace host
