#include "common/record_io.hpp"
#include "common/runtime_stop.hpp"
#include "common/text_file.hpp"

namespace rec {

namespace {

constexpr std::string_view internal_name = "internal";

// A text variable is a file of one line.
class OneLine : public LineSource {
public:
    explicit OneLine(std::string_view text) : text_(text) {}
    std::optional<std::string> next_line() override {
        if (taken_) return std::nullopt;
        taken_ = true;
        return std::string(text_);
    }

private:
    std::string_view text_;
    bool taken_ = false;
};

}  // namespace

// The one record, blank-filled to LENGTH; a second record or a record longer
// than the variable is a write failure. LENGTH 0 takes the record as it stands.
std::string write_text(const Layout& layout, const Values& values, int length) {
    Records records = write_records(layout, values);
    std::string& text = records.lines.front();
    std::size_t size = static_cast<std::size_t>(length);
    if (records.lines.size() > 1 || (length > 0 && text.size() > size))
        io_stop(err::write_failed, Stmt::WRITE, internal_name);
    if (length > 0) text.resize(size, ' ');
    return text;
}

Status read_text(std::string_view text, const Layout& layout, const Targets& targets, unsigned branches) {
    OneLine line(text);
    return settle_read(read_fixed(line, layout, targets), branches, internal_name);
}

Status read_text_free(std::string_view text, const Targets& targets, unsigned branches) {
    OneLine line(text);
    return settle_read(read_list(line, targets), branches, internal_name);
}

}  // namespace rec
