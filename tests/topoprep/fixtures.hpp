// Input files, expected console pieces and the table runner of the topoprep tests.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace topoprep_test {

using Files = std::vector<std::pair<std::string, std::string>>;

// Domain file naming DATA.TXT with c = 1, s = 0, scale 1 and the centre at 0.
std::string identity_domain();
// A 4 x 3 frame mask from x = 0 to 3 (spacing 1), y from Y0:
//   111 / 111 / 110 / 011
std::string frame_4x3(const std::string& y0 = "0.0");
// The user data file: a header line, then LINES.
std::string user_data(const std::vector<std::string>& lines);

// The colour file "1 14", the identity domain, DATA.TXT with LINES and frame_4x3().
Files sample_files(const std::vector<std::string>& lines);
// BASE with MORE after it (a later file of the same name replaces the earlier).
Files with(Files base, const Files& more);

// Console pieces as they reach standard output (carriage control applied).
std::string shown(const std::string& text);         // a new line: CR LF, then TEXT
extern const std::string warning_enter;             // the Enter prompt after the warning panel
extern const std::string reconstruct;               // the heading of the sample reading
extern const std::string enter_after_line;          // the Enter prompt below a pending line
std::string far_sample(int k);                       // the "Data No:" line of sample K
std::string box_lines(char kind, const std::string& name);  // the 8 lines of box A or B (UTF-8)

struct RunCase {
    const char* name;
    Files inputs;
    std::string input;                 // typed on standard input
    int exit_code = 0;
    std::optional<std::string> out;    // standard output, compared whole when given
    std::string err;                   // standard error
    Files outputs;                     // files expected, byte for byte
    std::vector<std::string> absent;   // files that must not exist afterwards
};

inline void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// Runs the built topoprep on the case's files and checks everything it names.
void run_case(const RunCase& c);

}  // namespace topoprep_test
