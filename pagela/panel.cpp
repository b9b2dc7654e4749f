/*
 * Builds the box's lines as code page 437 strings, all the same length, and writes them to the
 * text screen from the top down.
 */
#include "pagela/panel.hpp"

#include "host/text_screen.hpp"

namespace pagela {

namespace {

constexpr int column = 3;

// Blank, left frame character, 67 fill characters, right frame character, blank.
std::string frame_line(char left, char fill, char right) {
    std::string line(line_length, ' ');
    line[1] = left;
    line.replace(2, 67, 67, fill);
    line[69] = right;
    return line;
}

}  // namespace

std::string top_line() { return frame_line('\xC9', '\xCD', '\xBB'); }
std::string bottom_line() { return frame_line('\xC8', '\xCD', '\xBC'); }

std::string text_line(std::string_view text) {
    std::string line = frame_line('\xBA', ' ', '\xBA');
    std::string_view shown = text.substr(0, text_length);
    // The text fills at most indices 3 to 68, so the right frame character at 69 is not
    // overwritten.
    line.replace(3, shown.size(), shown);
    return line;
}

void PanelWriter::put(const std::string& line) {
    ++row_;
    screen_.set_text_position(static_cast<int16_t>(row_), column);
    screen_.out_text(line);
}

}  // namespace pagela
