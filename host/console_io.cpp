#include "host/console_io.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/terminal.hpp"

namespace host {
namespace {

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nowhere left to write to
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Takes one line from BUF at POS: bytes up to LF, a CR before the LF dropped.
// Without a LF the rest is the line when AT_END, else there is no line yet.
std::optional<std::string> take_line(const std::string& buf, std::size_t& pos, bool at_end) {
    std::size_t lf = buf.find('\n', pos);
    if (lf == std::string::npos) {
        if (!at_end || pos >= buf.size()) return std::nullopt;
        lf = buf.size();
    }
    std::size_t end = lf;
    if (end > pos && lf < buf.size() && buf[end - 1] == '\r') --end;
    std::string line = buf.substr(pos, end - pos);
    pos = lf < buf.size() ? lf + 1 : lf;
    return line;
}

bool readable(int timeout_ms) {
    pollfd p{0, POLLIN, 0};
    int r;
    do r = poll(&p, 1, timeout_ms); while (r < 0 && errno == EINTR);
    return r > 0;
}

// Standard input, output and error. All input goes through one buffer, so
// lines and keys are taken in the order they arrive.
class StandardConsole final : public ConsoleIO {
public:
    StandardConsole() : in_tty_(isatty(0) == 1), out_tty_(isatty(1) == 1) {}

    void write_out(std::string_view bytes) override { write_all(1, bytes); }
    void write_err(std::string_view bytes) override { write_all(2, bytes); }

    std::optional<std::string> read_line() override {
        for (;;) {
            if (auto line = take_line(buf_, pos_, false)) return line;
            if (!fill()) return take_line(buf_, pos_, true);
        }
    }

    std::optional<unsigned char> read_key_byte() override {
        if (pos_ >= buf_.size()) {
            bool got;
            if (in_tty_) {
                RawMode raw;
                got = fill_keys(raw);
                // The rest of an escape sequence follows the ESC closely.
                if (got && buf_.size() - pos_ == 1 && buf_[pos_] == '\x1b' && readable(30)) fill();
            } else {
                got = fill();
            }
            if (!got) return std::nullopt;
        }
        auto byte = static_cast<unsigned char>(buf_[pos_]);
        if (pos_++ < typed_ahead_end_ && byte == '\n') return '\r';  // Enter, as the terminal had turned it
        return byte;
    }

    // Waits a moment for input, so that a caller polling in a loop does not spin.
    bool key_waiting() override {
        if (pos_ < buf_.size()) return true;
        if (!in_tty_) return readable(10);  // true at end of input too: the read will not wait
        RawMode raw;
        if (!readable(10)) return false;
        fill_keys(raw);
        return true;
    }

    bool out_is_terminal() const override { return out_tty_; }
    bool in_is_terminal() const override { return in_tty_; }

private:
    // Appends what standard input delivers next; false at end of input. A
    // pipe or file is read a byte at a time, so that what this program has not
    // asked for is left to the programs it starts.
    bool fill() {
        if (pos_ == buf_.size()) {
            buf_.clear();
            pos_ = 0;
        }
        char chunk[4096];
        std::size_t want = in_tty_ ? sizeof chunk : 1;
        ssize_t n;
        do n = ::read(0, chunk, want); while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        buf_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    // fill() of the emptied buffer in raw mode; the bytes typed before RAW
    // began are marked.
    bool fill_keys(const RawMode& raw) {
        typed_ahead_end_ = 0;
        if (!fill()) return false;
        typed_ahead_end_ = std::min(raw.typed_ahead(), buf_.size());
        return true;
    }

    bool in_tty_;
    bool out_tty_;
    std::string buf_;
    std::size_t pos_ = 0;
    std::size_t typed_ahead_end_ = 0;  // buf_ up to here was typed ahead of raw mode, CR turned into LF
};

}  // namespace

ConsoleIO& standard_console() {
    static StandardConsole console;
    return console;
}

std::optional<std::string> ScriptedConsole::read_line() {
    return take_line(input_, pos_, true);
}

std::optional<unsigned char> ScriptedConsole::read_key_byte() {
    if (pos_ >= input_.size()) return std::nullopt;
    return static_cast<unsigned char>(input_[pos_++]);
}

}  // namespace host
