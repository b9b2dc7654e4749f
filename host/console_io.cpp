#include "host/console_io.hpp"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/gathered_output.hpp"
#include "host/line_cut.hpp"
#include "host/terminal.hpp"
#include "host/write_fully.hpp"

namespace host {
namespace {

// Takes one line from BUF at POS: bytes up to LF, a CR before the LF dropped.
// Without a LF the rest is the line when there is any.
std::optional<std::string> take_line(const std::string& buf, std::size_t& pos) {
    if (pos >= buf.size()) return std::nullopt;
    std::size_t lf = buf.find('\n', pos);
    std::size_t end = lf == std::string::npos ? buf.size() : lf;
    if (lf != std::string::npos && end > pos && buf[end - 1] == '\r') --end;
    std::string line = buf.substr(pos, end - pos);
    pos = lf == std::string::npos ? buf.size() : lf + 1;
    return line;
}

bool readable(int timeout_ms) {
    pollfd p{0, POLLIN, 0};
    int r;
    do r = poll(&p, 1, timeout_ms); while (r < 0 && errno == EINTR);
    return r > 0;
}

// A regular file on standard input: it may be read ahead and sought back.
bool seekable_input() {
    struct stat st;
    return ::fstat(0, &st) == 0 && S_ISREG(st.st_mode) && ::lseek(0, 0, SEEK_CUR) >= 0;
}

// Standard input, output and error. All input goes through one buffer, so
// lines and keys are taken in the order they arrive. Off a terminal the
// buffer never holds more than the line or key being taken: a pipe is read a
// byte at a time, a file in pieces that double while no line end comes, the
// bytes past the line end given back by seeking, so that a program started
// next reads on from there.
class StandardConsole final : public ConsoleIO {
public:
    StandardConsole() : in_tty_(isatty(0) == 1), out_tty_(isatty(1) == 1), in_file_(seekable_input()) {}
    ~StandardConsole() override { send_gathered_output(); }
    StandardConsole(const StandardConsole&) = delete;
    StandardConsole& operator=(const StandardConsole&) = delete;

    void write_out(std::string_view bytes) override {
        if (!out_tty_) return gather_output(bytes);
        ShownScreen* screen = shown_screen();
        if (screen && screen->takes_console_text()) return screen->console_text(bytes);
        if (!write_fully(1, cut_.fit(bytes, window_size().cols))) throw ConsoleWriteFailed{};
    }

    bool send_to_terminal(std::string_view bytes) noexcept override { return write_fully(1, bytes); }

    void write_err(std::string_view bytes) override {
        send_output();
        if (!write_fully(2, bytes)) throw ConsoleWriteFailed{};
    }

    void flush() override { send_output(); }

    std::optional<std::string> read_line() override {
        send_output();
        if (in_tty_) before_terminal_read();
        std::optional<std::string> line = take_line();
        if (line && in_tty_) typed_on_terminal(*line);
        return line;
    }

    std::optional<unsigned char> read_key_byte() override {
        send_output();
        if (pos_ >= buf_.size()) {
            bool got;
            if (in_tty_) {
                before_terminal_read();
                RawMode raw;
                got = fill_keys(raw);
                // The rest of an escape sequence follows the ESC closely.
                if (got && buf_.size() - pos_ == 1 && buf_[pos_] == '\x1b' && readable(30)) fill(chunk_size);
            } else {
                got = fill(1);
            }
            if (!got) return std::nullopt;
        }
        auto byte = static_cast<unsigned char>(buf_[pos_]);
        if (pos_++ < typed_ahead_end_ && byte == '\n') return '\r';  // Enter, as the terminal had turned it
        return byte;
    }

    // Waits a moment for input, so that a caller polling in a loop does not spin.
    bool key_waiting() override {
        send_output();
        if (pos_ < buf_.size()) return true;
        if (!in_tty_) return readable(10);  // true at end of input too: the read will not wait
        before_terminal_read();
        RawMode raw;
        if (!readable(10)) return false;
        fill_keys(raw);
        return true;
    }

    bool out_is_terminal() const override { return out_tty_; }
    bool in_is_terminal() const override { return in_tty_; }

private:
    static constexpr std::size_t chunk_size = 4096;
    static constexpr std::size_t first_file_piece = 128;  // most lines fit
    static constexpr std::size_t file_block = 65536;      // the most read from a file at once

    // One line from the input, without its line end.
    std::optional<std::string> take_line() {
        std::string line;
        bool any = false;
        std::size_t piece = first_file_piece;
        for (;;) {
            if (pos_ == buf_.size()) {
                if (!fill_line(piece)) break;
                piece = std::min(2 * piece, file_block);
            }
            any = true;
            std::size_t lf = buf_.find('\n', pos_);
            if (lf != std::string::npos) {
                line.append(buf_, pos_, lf - pos_);
                pos_ = lf + 1;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            line.append(buf_, pos_, std::string::npos);
            pos_ = buf_.size();
        }
        if (!any) return std::nullopt;
        return line;  // the last line, without a line end
    }

    // The terminal echoed LINE and its Enter where its cursor stood.
    void typed_on_terminal(std::string_view line) {
        ShownScreen* screen = out_tty_ ? shown_screen() : nullptr;
        if (screen && screen->takes_console_text()) screen->line_typed(line);
        cut_.at_line_start();
    }

    // The next piece of a line; false at end of input. A terminal delivers
    // one typed line at most, a pipe a byte, a file up to PIECE bytes cut back
    // to their first line end.
    bool fill_line(std::size_t piece) {
        if (in_tty_) return fill(chunk_size);
        if (!in_file_) return fill(1);
        if (!fill(piece)) return false;
        std::size_t lf = buf_.find('\n', pos_);
        if (lf != std::string::npos && lf + 1 < buf_.size()) {
            ::lseek(0, -static_cast<off_t>(buf_.size() - (lf + 1)), SEEK_CUR);
            buf_.resize(lf + 1);
        }
        return true;
    }

    // Appends up to WANT bytes of what standard input delivers next; false at end of input.
    bool fill(std::size_t want) {
        if (pos_ == buf_.size()) {
            buf_.clear();
            pos_ = 0;
        }
        std::size_t at = buf_.size();
        buf_.resize(at + want);
        ssize_t n;
        do n = ::read(0, buf_.data() + at, want); while (n < 0 && errno == EINTR);
        buf_.resize(at + (n > 0 ? static_cast<std::size_t>(n) : 0));
        return n > 0;
    }

    // fill() of the emptied buffer in raw mode; the bytes typed before RAW
    // began are marked.
    bool fill_keys(const RawMode& raw) {
        typed_ahead_end_ = 0;
        if (!fill(chunk_size)) return false;
        typed_ahead_end_ = std::min(raw.typed_ahead(), buf_.size());
        return true;
    }

    bool in_tty_;
    bool out_tty_;
    bool in_file_;
    std::string buf_;
    std::size_t pos_ = 0;
    std::size_t typed_ahead_end_ = 0;  // buf_ up to here was typed ahead of raw mode, CR turned into LF
    LineCut cut_;                      // console lines streamed to the terminal
};

}  // namespace

ConsoleIO& standard_console() {
    static StandardConsole console;
    return console;
}

std::optional<std::string> ScriptedConsole::read_line() { return take_line(input_, pos_); }

std::optional<unsigned char> ScriptedConsole::read_key_byte() {
    if (pos_ >= input_.size()) return std::nullopt;
    return static_cast<unsigned char>(input_[pos_++]);
}

}  // namespace host
