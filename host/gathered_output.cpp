#include "host/gathered_output.hpp"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "host/console_io.hpp"
#include "host/write_fully.hpp"

namespace host {
namespace {

char held[PIPE_BUF];
// The bytes held[sent, filled) are waiting. Both change only in the program's
// own flow; a signal handler reads them and sends the waiting bytes.
std::atomic<std::size_t> sent{0};
std::atomic<std::size_t> filled{0};
// A write of the waiting bytes is under way: a handler cannot tell whether it
// has gone, and sends nothing rather than the same bytes twice.
std::atomic<bool> writing{false};
// send_gathered_output has taken what was waiting: no later call sends it again.
std::atomic<bool> claimed{false};

// Signal handlers read these: they must not hide a lock.
static_assert(std::atomic<std::size_t>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// Sends the waiting bytes; false when a write fails. Empties the block after
// the last byte has gone: filled first, so that a handler between the two
// stores sees nothing waiting.
bool send_held() noexcept {
    for (;;) {
        std::size_t from = sent.load();
        std::size_t to = filled.load();
        if (from >= to) break;
        writing.store(true);
        ssize_t n = ::write(STDOUT_FILENO, held + from, to - from);
        if (n > 0) sent.store(from + static_cast<std::size_t>(n));
        writing.store(false);
        if (n < 0 && write_again(STDOUT_FILENO, errno)) continue;
        if (n <= 0) return false;
    }
    filled.store(0);
    sent.store(0);
    return true;
}

[[noreturn]] void fail() {
    filled.store(0);
    sent.store(0);
    throw ConsoleWriteFailed{};
}

}  // namespace

void gather_output(std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t at = filled.load();
        if (at == sizeof held) {
            if (!send_held()) fail();
            at = 0;
        }
        std::size_t n = std::min(bytes.size(), sizeof held - at);
        std::memcpy(held + at, bytes.data(), n);
        filled.store(at + n);
        bytes.remove_prefix(n);
    }
}

void send_output() {
    if (!send_held()) fail();
}

void send_gathered_output() noexcept {
    if (claimed.exchange(true) || writing.load()) return;
    std::size_t from = sent.load();
    std::size_t to = filled.load();
    if (from < to) write_fully(STDOUT_FILENO, std::string_view(held + from, to - from));
}

}  // namespace host
