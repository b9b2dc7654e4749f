#include <cstdio>
#include <cstdlib>

#include "common/field_write.hpp"
#include "common/record_io.hpp"

namespace rec {

namespace {

[[noreturn]] void wrong_value(const Item& item) {
    std::fprintf(stderr, "record layout: value of the wrong type for form %d\n", static_cast<int>(item.kind));
    std::abort();
}

std::string format_value(const Item& item, const Value& v) {
    switch (item.kind) {
    case Item::I:
        if (auto* i = std::get_if<int32_t>(&v)) return format_i(*i, item.w);
        break;
    case Item::F:
        if (auto* f = std::get_if<float>(&v)) return format_f(*f, item.w, item.d);
        break;
    case Item::E:
        if (auto* f = std::get_if<float>(&v)) return format_e(*f, item.w, item.d);
        break;
    case Item::A:
        if (auto* s = std::get_if<std::string_view>(&v)) return format_a(*s, item.w);
        break;
    default:
        break;
    }
    wrong_value(item);
}

}  // namespace

// Values go to the data forms in order; literals, X and "/" are carried out as
// met. When the values run out the layout goes on to its next data form or its
// end; when it is used up with values left, a new line starts it again.
Records write_records(const Layout& layout, const Values& values) {
    Records out;
    std::string line;
    const auto& items = layout.items();
    const auto& vals = values.items();
    std::size_t next = 0;
    bool out_of_values = false;
    while (!out_of_values) {
        for (const Item& item : items) {
            if (item.is_data()) {
                if (next == vals.size()) { out_of_values = true; break; }
                line += format_value(item, vals[next++]);
                continue;
            }
            switch (item.kind) {
            case Item::Literal: line += item.text; break;
            case Item::X: line.append(static_cast<std::size_t>(item.w), ' '); break;
            case Item::Slash: out.lines.push_back(std::move(line)); line.clear(); break;
            case Item::Backslash: out.left_open = true; break;
            default: break;
            }
        }
        if (out_of_values || next == vals.size() || !layout.has_data()) break;
        out.lines.push_back(std::move(line));
        line.clear();
        out.left_open = false;
    }
    out.lines.push_back(std::move(line));
    return out;
}

}  // namespace rec
