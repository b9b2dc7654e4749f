// A small terminal window for tests: it takes the bytes a program sends and
// shows what an xterm-like terminal would, as rows of UTF-8 glyphs and a
// cursor. It knows the sequences the text screen sends (cursor position,
// erase in line and display, colours, cursor shown or hidden) and the
// control codes CR, LF, BS and BEL; a glyph in the last column leaves the
// cursor there until the next glyph wraps it, as autowrap does.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace terminal_test {

class WindowEmulator {
public:
    WindowEmulator(int rows, int cols) : rows_(rows), cols_(cols), cells_(rows * cols, " ") {}

    void feed(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
    }

    // Row ROW (1-based) as shown, trailing blanks dropped.
    std::string row(int row) const {
        std::string text;
        for (int col = 1; col <= cols_; ++col) text += cells_[index(row, col)];
        std::size_t end = text.find_last_not_of(' ');
        return end == std::string::npos ? "" : text.substr(0, end + 1);
    }
    // The SGR parameters in force when the glyph at ROW, COL was written.
    const std::string& colours(int row, int col) const { return colours_[index(row, col)]; }
    int cursor_row() const { return row_; }
    int cursor_col() const { return col_; }
    bool cursor_shown() const { return cursor_shown_; }
    int bells() const { return bells_; }

private:
    std::size_t index(int row, int col) const { return static_cast<std::size_t>((row - 1) * cols_ + (col - 1)); }

    std::size_t step(std::string_view b, std::size_t i) {
        unsigned char c = static_cast<unsigned char>(b[i]);
        if (c == 0x1B) return escape(b, i + 1);
        switch (c) {
        case '\r': col_ = 1; wrap_ = false; return i + 1;
        case '\n': line_feed(); wrap_ = false; return i + 1;
        case '\b': if (col_ > 1) --col_; wrap_ = false; return i + 1;
        case '\a': ++bells_; return i + 1;
        }
        std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
        put(std::string(b.substr(i, length)));
        return i + length;
    }

    std::size_t escape(std::string_view b, std::size_t i) {
        if (i >= b.size() || b[i] != '[') return i + 1;  // ESC 7, ESC 8 and the like: ignored
        std::size_t end = i + 1;
        while (end < b.size() && !(b[end] >= 0x40 && b[end] <= 0x7E)) ++end;
        std::string params(b.substr(i + 1, end - i - 1));
        if (end < b.size()) csi(params, b[end]);
        return end + 1;
    }

    void csi(const std::string& params, char final) {
        if (params == "?25") {
            cursor_shown_ = final == 'h';
            return;
        }
        wrap_ = false;
        switch (final) {
        case 'H': {
            std::size_t semi = params.find(';');
            row_ = params.empty() ? 1 : std::stoi(params.substr(0, semi));
            col_ = semi == std::string::npos ? 1 : std::stoi(params.substr(semi + 1));
            row_ = std::min(std::max(row_, 1), rows_);
            col_ = std::min(std::max(col_, 1), cols_);
            break;
        }
        case 'K': erase(index(row_, col_), index(row_, cols_) + 1); break;
        case 'J': erase(params == "2" ? 0 : index(row_, col_), cells_.size()); break;
        case 'm': sgr_ = params; break;
        }
    }

    void erase(std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) cells_[k] = " ";
    }

    void put(const std::string& glyph) {
        if (wrap_) {
            col_ = 1;
            line_feed();
            wrap_ = false;
        }
        cells_[index(row_, col_)] = glyph;
        colours_[index(row_, col_)] = sgr_;
        if (col_ < cols_) ++col_; else wrap_ = true;
    }

    void line_feed() {
        if (row_ < rows_) {
            ++row_;
            return;
        }
        cells_.erase(cells_.begin(), cells_.begin() + cols_);
        cells_.insert(cells_.end(), static_cast<std::size_t>(cols_), " ");
        colours_.erase(colours_.begin(), colours_.begin() + cols_);
        colours_.insert(colours_.end(), static_cast<std::size_t>(cols_), "");
    }

    int rows_, cols_;
    std::vector<std::string> cells_;
    std::vector<std::string> colours_ = std::vector<std::string>(cells_.size());
    int row_ = 1, col_ = 1;
    bool wrap_ = false;
    bool cursor_shown_ = true;
    int bells_ = 0;
    std::string sgr_;
};

}  // namespace terminal_test
