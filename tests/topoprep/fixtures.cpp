/*
 * Makes the input files of a topoprep run as byte strings, makes the console text expected from
 * it, and runs one table case against both. The file makers return name and content pairs without
 * touching the disk; run_case writes them into a fresh directory, runs the program there and
 * compares. Since comparison is byte for byte, line ends and blanks in the pieces here are part of
 * what is tested.
 */
#include "tests/topoprep/fixtures.hpp"

#include <gtest/gtest.h>

#include "tests/support/test_support.hpp"

namespace topoprep_test {

using suite_test::crlf;

std::string identity_domain() { return crlf({"DATA.TXT", "1 1 1.0 0.0 1.0", "0.0 0.0 0.0"}); }

std::string frame_4x3(const std::string& y0) {
    // Y0 goes in as text, exactly as the file should show it. The 4 and 3 must agree with the four
    // mask rows of three digits.
    return crlf({"4 3 0 0.0 3.0 " + y0, "2 7 7", "111", "111", "110", "011"});
}

std::string user_data(const std::vector<std::string>& lines) {
    std::vector<std::string> all{"depth and wind records"};
    all.insert(all.end(), lines.begin(), lines.end());
    return crlf(all);
}

Files sample_files(const std::vector<std::string>& lines) {
    // The colour file stays first: the panel tests change it through index 0.
    return {{"INDCOL.DAT", "1 14\r\n"},
            {"DOMAIN.AUX", identity_domain()},
            {"DATA.TXT", user_data(lines)},
            {"IZVOR.AUX", frame_4x3()}};
}

Files with(Files base, const Files& more) {
    // Duplicates are kept, not merged. The later one wins because run_case writes in list order
    // and each write truncates the file.
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

std::string shown(const std::string& text) { return "\r\n" + text; }

const std::string warning_enter = "\r\nPress ENTER to continue \r\n";
const std::string reconstruct = "\r\n\r\nA topography of bottom will be reconstructed now:\r\n";
const std::string enter_after_line = "\r\n\r\nPress ENTER to continue \r\n";

std::string far_sample(int k) {
    std::string number = std::to_string(k);
    // The number is right-aligned in five places: 7 gets four blanks before it. K may have at most
    // five digits, or the count of blanks would wrap around.
    return shown("Data No:" + std::string(5 - number.size(), ' ') + number + "  is far from the frame. Skipped");
}

namespace {

// Each of these takes several bytes in UTF-8, so they are strings and are repeated with repeat(),
// not with a character count.
const std::string tl = "\u2554", tr = "\u2557", bl = "\u255A", br = "\u255D", hz = "\u2550", vt = "\u2551";

std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int k = 0; k < n; ++k) r += s;
    return r;
}

// One box line as shown: 7 blanks, the border, 47 inner characters, the border, 23 blanks.
std::string box_line(const std::string& left, const std::string& inner, const std::string& right) {
    return shown(std::string(7, ' ') + left + inner + right + std::string(23, ' '));
}

}  // namespace

std::string box_lines(char kind, const std::string& name) {
    // A kind other than A gives the text of box B.
    const bool a = kind == 'A';
    const std::string side = box_line(vt, std::string(47, ' '), vt);
    // The name starts at position (44 - L) div 2 + 10 of the 80-character line,
    // inner position (44 - L) div 2 + 1.
    std::string inner(47, ' ');
    // MEASUR.AUX has 10 characters, so it starts at index (44 - 10) / 2 = 17, inner position 18.
    // The name replaces as many blanks as it is long, which keeps the border in place; it must not
    // exceed 44 characters.
    inner.replace((44 - name.size()) / 2, name.size(), name);
    return box_line(tl, repeat(hz, 47), tr) + side +
           box_line(vt, a ? "  No data on depth is accepted. Therfore, the  "
                          : "  The number of acepted data is sufficient to  ", vt) +
           box_line(vt, a ? "  flat bottom is defined with the depth equal  "
                          : "   define a flat bottom  with the depth equal  ", vt) +
           box_line(vt, "   to the average value of data in the file:   ", vt) +
           box_line(vt, inner, vt) + side + box_line(bl, repeat(hz, 47), br);
}

// The checks are expectations, not assertions, so one run reports every difference of a case.
void run_case(const RunCase& c) {
    suite_test::TempDir dir;
    for (const auto& [name, bytes] : c.inputs) dir.write(name, bytes);
    const suite_test::RunResult r = suite_test::run(dir.path(), "topoprep", {}, c.input);
    EXPECT_EQ(r.exit_code, c.exit_code);
    if (c.out) {
        EXPECT_EQ(r.out, *c.out);
    }
    EXPECT_EQ(r.err, c.err);
    for (const auto& [name, bytes] : c.outputs) {
        EXPECT_TRUE(dir.exists(name)) << name;
        // Asked again so that a missing file is reported once, and not a second time by read().
        if (dir.exists(name)) {
            EXPECT_EQ(dir.read(name), bytes) << name;
        }
    }
    for (const auto& name : c.absent) EXPECT_FALSE(dir.exists(name)) << name;
}

}  // namespace topoprep_test
