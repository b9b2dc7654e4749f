// Message text files and the console bytes that PAGELA's runs are compared with.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/test_support.hpp"

namespace pagela_test {

// A header in its two I4 fields, then the text lines, all CR LF ended.
inline std::string group(int n, int w, const std::vector<std::string>& lines) {
    char header[32];
    std::snprintf(header, sizeof header, "%4d%4d", n, w);
    std::vector<std::string> all{header};
    all.insert(all.end(), lines.begin(), lines.end());
    return suite_test::crlf(all);
}

// COUNT groups of two lines each, "group K line 1" and "group K line 2", no wait.
inline std::string numbered_groups(int count) {
    std::string file;
    for (int k = 1; k <= count; ++k) {
        std::string g = "group " + std::to_string(k);
        file += group(2, 1, {g + " line 1", g + " line 2"});
    }
    return file;
}

// The layout (/) alone: one line end at once, the other at the end of the program.
inline const std::string no_wait_out = "\r\n\r\n";
// The layout (/), then the Enter prompt, the typed line and its (/).
inline const std::string wait_out = "\r\n\r\n\r\nPress ENTER to continue \r\n\r\n";

}  // namespace pagela_test
