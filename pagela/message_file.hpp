// Reading the message text file RECENICE.AUX: groups of a header line (line
// count in columns 1-4, wait flag in columns 5-8) and as many text lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/text_file.hpp"

namespace pagela {

// Line count N and wait flag W of the group last read; W stays 0 until the
// shown group's header sets it.
struct GroupHeader {
    int32_t n = 0;
    int32_t w = 0;
};

// The group number: the first two characters of argument 1, blank-padded,
// read as I2; 0 without an argument. Unreadable characters stop the program.
int32_t group_number(const std::vector<std::string>& args);

// Passes over groups 1 to G-1, reading each header free-format for its line
// count and dropping that many lines. Returns false when the file ends before
// a header's value or a header's count is 0: no group is to be shown.
bool pass_over_groups(rec::TextFile& file, int32_t g, GroupHeader& header);

// The shown group's header in its two I4 fields; when that read fails, N
// alone from the next line (whose failure stops the program).
void read_chosen_header(rec::TextFile& file, GroupHeader& header);

// The next text line: its first 66 characters, blank-padded.
std::string read_text_line(rec::TextFile& file);

}  // namespace pagela
