// The process's console streams: raw bytes out, lines and keys in.
//
// Lines and keys come from the one input stream in the order they were typed,
// so a piped answer file can mix both; nothing past the line or key asked for
// is taken, so a program started meanwhile reads the rest. Standard output
// receives bytes as the programs produce them (code page 437 above 127 is
// translated to UTF-8 by the writer, not here): on a terminal at once, off a
// terminal gathered and sent in large writes, and always before standard input
// is read, before standard error is written and before a program is started.
// On a terminal, console text goes into the text screen once the program has
// taken it, else streams on, each line cut at the edge of a narrow window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// A console write that failed (a full disk, a closed pipe, an I/O error).
struct ConsoleWriteFailed {};

class ConsoleIO {
public:
    virtual ~ConsoleIO() = default;
    // A failed write throws ConsoleWriteFailed, now or at the flush that sends the bytes.
    virtual void write_out(std::string_view bytes) = 0;
    virtual void write_err(std::string_view bytes) = 0;
    // Sends what the console holds of standard output; a failed write throws ConsoleWriteFailed.
    virtual void flush() {}
    // One line typed and ended with Enter, without its line end; nullopt at end of input.
    virtual std::optional<std::string> read_line() = 0;
    // One byte of keyboard input (raw, unechoed on a terminal); nullopt at end of input.
    virtual std::optional<unsigned char> read_key_byte() = 0;
    // True when a key byte can be taken without waiting.
    virtual bool key_waiting() = 0;
    // True when standard output is a terminal (the text screen is rendered there).
    virtual bool out_is_terminal() const = 0;
    // True when standard input is a terminal (keys then arrive as escape sequences).
    virtual bool in_is_terminal() const { return false; }
    // Bytes of the text screen's drawing, straight to the terminal; false
    // when the write failed. Called from signal handlers too.
    virtual bool send_to_terminal(std::string_view bytes) noexcept = 0;
};

// Standard input, output and error of the process.
ConsoleIO& standard_console();

// An in-memory console for tests: input is a script, output is collected.
class ScriptedConsole : public ConsoleIO {
public:
    explicit ScriptedConsole(std::string input = {}) : input_(std::move(input)) {}
    void write_out(std::string_view bytes) override { out += bytes; }
    void write_err(std::string_view bytes) override { err += bytes; }
    std::optional<std::string> read_line() override;
    std::optional<unsigned char> read_key_byte() override;
    bool key_waiting() override { return pos_ < input_.size(); }
    bool out_is_terminal() const override { return false; }
    // The drawing goes to OUT with the console text.
    bool send_to_terminal(std::string_view bytes) noexcept override {
        out += bytes;
        return true;
    }

    std::string out;
    std::string err;

private:
    std::string input_;
    std::size_t pos_ = 0;
};

}  // namespace host
