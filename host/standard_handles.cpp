#include "host/standard_handles.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "host/gathered_output.hpp"

namespace host {
namespace {

// The write that met the closed pipe then fails with EPIPE. A handler rather
// than SIG_IGN: a started program gets the default action back at exec.
extern "C" void on_closed_pipe(int) {}

}  // namespace

void claim_standard_handles() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        // The lowest free descriptor: this one, as those below it are open.
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) ::close(null);
    }
    struct sigaction action {};
    action.sa_handler = on_closed_pipe;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

ProcessConsole::ProcessConsole() { at_signal_end(send_gathered_output); }

}  // namespace host
