/*
 * Sends a byte run by repeated writes, sleeping in poll while a non-blocking descriptor is full.
 */
#include "host/write_fully.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace host {

bool write_again(int fd, int err) noexcept {
    if (err == EINTR) return true;
    if (err != EAGAIN && err != EWOULDBLOCK) return false;
    pollfd p{fd, POLLOUT, 0};
    int r;
    do r = ::poll(&p, 1, -1); while (r < 0 && errno == EINTR);
    // An error or hang-up also wakes poll; true then leads back to write, which reports it.
    return r > 0;
}

bool write_fully(int fd, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && write_again(fd, errno)) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace host
