// The record machinery shared by the console, text files and text variables:
// a layout turned into written records, and reads from a source of lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout.hpp"
#include "common/record_status.hpp"
#include "common/values.hpp"

namespace rec {

// The records one write statement produces; the last is left open by "\".
struct Records {
    std::vector<std::string> lines;
    bool left_open = false;
};

Records write_records(const Layout& layout, const Values& values);

// Where a read takes its lines from, one at a time.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its line end; nothing when no line is left.
    virtual std::optional<std::string> next_line() = 0;
};

// How a read ended: ok, or the end or error status with its error number.
struct ReadOutcome {
    Status status = Status::ok;
    int number = 0;
};

ReadOutcome read_fixed(LineSource& source, const Layout& layout, const Targets& targets);
ReadOutcome read_list(LineSource& source, const Targets& targets);

// The outcome against the statement's branches: a carried failure is returned
// (the end goes to the error branch when only that one is carried); any other
// stops the program with READ(FILE_NAME).
Status settle_read(const ReadOutcome& outcome, unsigned branches, std::string_view file_name);

}  // namespace rec
