#include "host/signal_sets.hpp"

#include <initializer_list>

namespace host {

sigset_t ending_signals_held() noexcept {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&set, sig);
    return set;
}

}  // namespace host
