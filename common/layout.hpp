// Record layouts: the field forms of one read or write statement, parsed from
// their written notation, e.g. "(3E13.5, I6)" or "(/, \" Press ENTER to continue \", \\)".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rec {

struct Item {
    enum Kind { I, F, E, G, A, X, Literal, Slash, Backslash };
    Kind kind;
    int w = 0;          // width (I, F, E, G, A; A with w 0 takes the text's own length); count for X
    int d = 0;          // decimals (F, E, G)
    std::string text;   // Literal
    bool is_data() const { return kind == I || kind == F || kind == E || kind == G || kind == A; }
};

class Layout {
public:
    // Parses the notation; repeat counts are expanded (10E10.4 is ten items).
    // A malformed layout is a programming error and aborts.
    Layout(std::string_view notation);  // NOLINT: implicit so calls read like the records they write
    Layout(const char* notation) : Layout(std::string_view(notation)) {}

    const std::vector<Item>& items() const { return items_; }
    bool has_data() const;

private:
    std::vector<Item> items_;
};

}  // namespace rec
