// The box of the message page: 71-character lines drawn at column 3, the
// first at row 4 and each one a row further down.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host { class TextScreen; }

namespace pagela {

constexpr int line_length = 71;
constexpr int text_length = 66;  // shown characters of a text line

std::string top_line();
std::string bottom_line();
// A side line with the first 66 characters of TEXT, blank-padded, in
// positions 4-69: position 3 stays blank, the text reaches the right border.
std::string text_line(std::string_view text);

// Draws the lines one row apart. The text screen drops what falls below its
// last row, so a group of more than 20 lines is cut at the screen's edge. The
// I4 line count keeps the rows below 10005, well inside the 16-bit position.
class PanelWriter {
public:
    explicit PanelWriter(host::TextScreen& screen) : screen_(screen) {}
    void put(const std::string& line);

private:
    host::TextScreen& screen_;
    int32_t row_ = 3;  // row of the last line written
};

}  // namespace pagela
