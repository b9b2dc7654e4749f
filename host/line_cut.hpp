// Console lines streamed to a window narrower than the PC screen: each line
// is cut at the window's right edge instead of wrapping onto the next row.
#pragma once

#include <string>
#include <string_view>

namespace host {

class LineCut {
public:
    // The bytes of TEXT that stay within a window COLS wide (0: any width),
    // counted from where the bytes before left the cursor. Every glyph takes
    // one column; control codes and escape sequences take none and are kept.
    std::string_view fit(std::string_view text, int cols);
    // The cursor stands at the start of a line: the terminal echoed an
    // Enter.
    void at_line_start() { col_ = 0; }

private:
    enum class State { text, escape, sequence };
    bool keeps(unsigned char byte, int cols);

    std::string kept_;
    int col_ = 0;
    bool glyph_kept_ = true;  // for the continuation bytes of a UTF-8 form
    State state_ = State::text;
};

}  // namespace host
