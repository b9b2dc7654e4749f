#include "host/line_cut.hpp"

namespace host {

std::string_view LineCut::fit(std::string_view text, int cols) {
    kept_.clear();
    bool all = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool keep = keeps(static_cast<unsigned char>(text[i]), cols);
        if (keep && !all) kept_ += text[i];
        if (!keep && all) {
            kept_.assign(text.substr(0, i));
            all = false;
        }
    }
    return all ? text : std::string_view(kept_);
}

// Moves the cursor over BYTE as the terminal does; false when the byte
// would land past the last column.
bool LineCut::keeps(unsigned char byte, int cols) {
    switch (state_) {
    case State::escape:
        state_ = byte == '[' ? State::sequence : State::text;
        return true;
    case State::sequence:
        if (byte >= 0x40 && byte <= 0x7E) state_ = State::text;
        return true;
    case State::text:
        break;
    }
    switch (byte) {
    case 0x1B: state_ = State::escape; return true;
    case '\r': case '\n': col_ = 0; return true;
    case '\b': if (col_ > 0) --col_; return true;
    case '\t': col_ = (col_ / 8 + 1) * 8; return true;
    }
    if (byte < 0x20 || byte == 0x7F) return true;
    if ((byte & 0xC0) == 0x80) return glyph_kept_;
    glyph_kept_ = cols <= 0 || col_ < cols;
    if (glyph_kept_) ++col_;
    return glyph_kept_;
}

}  // namespace host
