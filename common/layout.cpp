/*
 * Turns the written notation of a record layout into the flat list of items that the record reader
 * and writer step through. The Layout constructor runs a temporary Parser over the text once, left
 * to right with a single position. Each literal is copied into its item, so nothing refers to the
 * notation afterwards. Notation that cannot be parsed aborts the process with a column number
 * counted from 1.
 */
#include "common/layout.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace rec {

namespace {

[[noreturn]] void malformed(std::string_view notation, std::size_t pos) {
    std::fprintf(stderr, "malformed record layout at column %zu: %.*s\n", pos + 1,
                 static_cast<int>(notation.size()), notation.data());
    std::abort();
}

Item make(Item::Kind kind) { return Item{kind, 0, 0, {}}; }

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::vector<Item> parse() {
        skip_blanks();
        expect('(');
        for (;;) {
            skip_blanks();
            if (at(')')) break;
            // Commas are skipped wherever an item could start, so "(I6 I6)" and "(I6,,I6)" give
            // the same two items as "(I6, I6)".
            if (at(',')) { ++p_; continue; }
            item();
        }
        ++p_;
        skip_blanks();
        if (p_ != s_.size()) malformed(s_, p_);
        return std::move(items_);
    }

private:
    void item() {
        char c = peek();
        if (c == '"') return literal();
        if (c == '/') { ++p_; items_.push_back(make(Item::Slash)); return; }
        if (c == '\\') { ++p_; items_.push_back(make(Item::Backslash)); return; }
        // A number before a form repeats it, but before X it is a count of columns: "3X" is one
        // item with w 3, while "3E13.5" becomes three items with w 13 and d 5.
        bool counted = std::isdigit(static_cast<unsigned char>(c)) != 0;
        int count = counted ? number() : 1;
        char form = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
        ++p_;
        Item it = make(Item::I);
        switch (form) {
        case 'X': it.kind = Item::X; it.w = count; items_.push_back(it); return;
        case 'I': it.kind = Item::I; it.w = number(); break;
        case 'A': it.kind = Item::A; it.w = digit_here() ? number() : 0; break;
        case 'F': case 'E': case 'G':
            it.kind = form == 'F' ? Item::F : form == 'E' ? Item::E : Item::G;
            it.w = number();
            expect('.');
            it.d = number();
            break;
        default: malformed(s_, p_ - 1);
        }
        if (count < 1 || it.w < 0 || (it.w == 0 && it.kind != Item::A)) malformed(s_, p_ - 1);
        items_.insert(items_.end(), static_cast<std::size_t>(count), it);
    }

    // A text in double quotes; a doubled quote stands for one.
    void literal() {
        ++p_;
        std::string text;
        for (;;) {
            if (p_ >= s_.size()) malformed(s_, p_);
            char c = s_[p_++];
            if (c == '"') {
                if (at('"')) { text += '"'; ++p_; continue; }
                break;
            }
            text += c;
        }
        Item it = make(Item::Literal);
        it.text = std::move(text);
        items_.push_back(std::move(it));
    }

    int number() {
        if (!digit_here()) malformed(s_, p_);
        int v = 0;
        while (digit_here()) {
            v = v * 10 + (s_[p_++] - '0');
            // Testing after each digit keeps v from overflowing: it can reach at most 100000 * 10
            // + 9.
            if (v > 100000) malformed(s_, p_);
        }
        return v;
    }

    bool digit_here() const { return p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_])); }
    char peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
    bool at(char c) const { return peek() == c; }
    void expect(char c) {
        if (!at(c)) malformed(s_, p_);
        ++p_;
    }
    void skip_blanks() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
    }

    std::string_view s_;
    std::size_t p_ = 0;
    std::vector<Item> items_;
};

}  // namespace

Layout::Layout(std::string_view notation) : items_(Parser(notation).parse()) {}

// The record writer asks this before starting the layout again; with values left and no data form
// to take them, it would otherwise loop forever.
bool Layout::has_data() const {
    for (const Item& it : items_)
        if (it.is_data()) return true;
    return false;
}

}  // namespace rec
