#include "common/shared_routines.hpp"

#include "common/console.hpp"
#include "common/field_read.hpp"
#include "common/text_file.hpp"

namespace rec {

namespace {

bool separator(char c) { return c == ' ' || c == ','; }

}  // namespace

// Each value is the run of characters up to the next blank or comma, read as
// a real field of its own width, which a CR ends as it ends any numeric field;
// a request beyond VALUES is a missing value.
int32_t parse_values(std::string_view line, int32_t length, int32_t count, std::span<float> values) {
    std::size_t end = length > 0 ? std::min(static_cast<std::size_t>(length), line.size()) : 0;
    std::size_t p = 0;
    for (int32_t k = 0; k < count; ++k) {
        while (p < end && separator(line[p])) ++p;
        if (p >= end || static_cast<std::size_t>(k) >= values.size()) return 1;
        std::size_t q = p;
        while (q < end && !separator(line[q])) ++q;
        const std::string_view run = line.substr(p, q - p);
        auto v = read_real_field(run.substr(0, run.find('\r')), 0);
        if (!v) return 1;
        values[static_cast<std::size_t>(k)] = *v;
        p = q;
    }
    return 0;
}

int32_t read_digit(std::string_view line, int32_t& value) {
    int32_t digit = 0;
    if (read_text(line, "(I1)", {&digit}, both_branches) != Status::ok) return 1;
    value = digit;
    return 0;
}

void wait_for_enter(Console& con) {
    con.write("(/, \" Press ENTER to continue \", \\)");
    con.read_free({});
    con.write("(/)");
}

}  // namespace rec
