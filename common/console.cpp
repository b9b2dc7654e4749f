#include "common/console.hpp"

#include "common/field_write.hpp"
#include "common/record_io.hpp"
#include "common/runtime_stop.hpp"
#include "host/console_io.hpp"
#include "host/cp437.hpp"

namespace rec {

namespace {

class ConsoleLines : public LineSource {
public:
    explicit ConsoleLines(host::ConsoleIO& io) : io_(io) {}
    std::optional<std::string> next_line() override { return io_.read_line(); }

private:
    host::ConsoleIO& io_;
};

}  // namespace

void Console::write(const Layout& layout, const Values& values) {
    Records records = write_records(layout, values);
    for (const std::string& record : records.lines) put_record(record);
    if (records.left_open) {
        open_ = true;
        pending_ = false;
    }
}

// The records are built by appending to an emptied string: GCC 12 warns
// (-Wrestrict, wrongly) where a literal is assigned to one.
void Console::rewrite_line(std::string_view text) {
    record_.clear();
    record_ += '+';
    record_ += text;
    put_record(record_);
}

void Console::rewrite_line(std::string_view text, int32_t count) {
    record_.clear();
    record_ += '+';
    record_ += text;
    record_ += format_i(count, 5);
    put_record(record_);
}

// One record: its carriage control, then its text; its line end is owed.
void Console::put_record(std::string_view record) {
    out_.clear();
    std::string_view text = record;
    if (open_) {
        open_ = false;
    } else {
        char control = record.empty() ? ' ' : record[0];
        if (!text.empty()) text.remove_prefix(1);
        switch (control) {
        case '+': out_ += '\r'; break;
        case '0': out_ += pending_ ? "\r\n\r\n" : "\r\n"; break;
        case '1': out_ += "\r\n\f\b \r"; break;
        default: if (pending_) out_ += "\r\n"; break;
        }
    }
    host::append_cp437_as_utf8(out_, text);
    pending_ = true;
    io_.write_out(out_);
}

void Console::before_read() {
    if (pending_ && !open_) io_.write_out("\r\n");
    pending_ = false;
    open_ = false;
}

std::string Console::read_line() {
    before_read();
    auto line = io_.read_line();
    if (!line) io_stop(err::past_end, Stmt::READ, "CON");
    return *line;
}

Status Console::read_free(const Targets& targets, unsigned branches) {
    before_read();
    ConsoleLines lines(io_);
    return settle_read(read_list(lines, targets), branches, "CON");
}

Status Console::read(const Layout& layout, const Targets& targets, unsigned branches) {
    before_read();
    ConsoleLines lines(io_);
    return settle_read(read_fixed(lines, layout, targets), branches, "CON");
}

void Console::end_of_program() {
    if (pending_ || open_) io_.write_out("\r\n");
    pending_ = false;
    open_ = false;
}

}  // namespace rec
