// The console of the model programs and PAGELA, with its carriage control.
//
// Every record's first character chooses the spacing and is not shown: blank
// (or any other character) a new line, "0" one empty line first, "1" a new
// page, "+" back to the start of the current line (CR, then the text; a
// pending line end is not sent). A line end is sent late, when the next line
// begins. A layout ending in "\" leaves the line open: the next read takes the
// answer on it and a record written meanwhile continues it, first character
// shown. Characters above 127 go out as the UTF-8 form of their code page 437
// character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/layout.hpp"
#include "common/record_status.hpp"
#include "common/values.hpp"

namespace host { class ConsoleIO; }

namespace rec {

class Console {
public:
    explicit Console(host::ConsoleIO& io) : io_(io) {}

    void write(const Layout& layout, const Values& values = {});
    // A "+" record formed without a layout: TEXT, then COUNT in an I5 field
    // when given; the bytes of the layout ("+", A) or ("+", "TEXT", I5).
    void rewrite_line(std::string_view text);
    void rewrite_line(std::string_view text, int32_t count);
    // One typed line; the end of the input stops the program (F6501 READ(CON)).
    std::string read_line();
    Status read_free(const Targets& targets, unsigned branches = no_branch);
    Status read(const Layout& layout, const Targets& targets, unsigned branches = no_branch);
    // At the end of the program: sends a pending line end.
    void end_of_program();

    bool line_pending() const { return pending_ || open_; }
    host::ConsoleIO& io() { return io_; }

private:
    void put_record(std::string_view record);
    void before_read();

    host::ConsoleIO& io_;
    bool pending_ = false;  // a line end is owed
    bool open_ = false;     // the line was left open by "\"
    // Kept from record to record, so that progress records allocate nothing.
    std::string record_;
    std::string out_;
};

}  // namespace rec
