#include <cstdio>
#include <cstdlib>

#include "common/field_read.hpp"
#include "common/record_io.hpp"
#include "common/runtime_stop.hpp"

namespace rec {

namespace {

constexpr ReadOutcome ok_outcome{};
constexpr ReadOutcome end_outcome{Status::end, err::past_end};

[[noreturn]] void wrong_target() {
    std::fprintf(stderr, "record layout: variable of the wrong type for its form\n");
    std::abort();
}

// TEXT stored into a real or integer variable by the numeric field rules.
ReadOutcome store_number(std::string_view text, int d, const Target& target) {
    if (auto* i = std::get_if<int32_t*>(&target)) {
        auto v = read_int_field(text);
        if (!v) return {Status::error, err::bad_integer};
        **i = *v;
        return ok_outcome;
    }
    if (auto* f = std::get_if<float*>(&target)) {
        auto v = read_real_field(text, d);
        if (!v) return {Status::error, err::bad_real};
        **f = *v;
        return ok_outcome;
    }
    wrong_target();
}

// A text of W columns into a text variable of length L: its last L columns
// when W >= L, else the columns followed by blanks.
void store_text(std::string_view field, std::string& target) {
    std::size_t length = target.size();
    if (field.size() >= length) {
        target.assign(field.substr(field.size() - length));
    } else {
        target.assign(field);
        target.append(length - field.size(), ' ');
    }
}

// The next numeric field of at most W columns from POS: a comma ends it and
// is consumed, a CR ends it; columns past the end of the line are blanks.
std::string_view take_numeric(const std::string& line, std::size_t& pos, int w) {
    std::size_t start = std::min(pos, line.size());
    std::size_t limit = pos + static_cast<std::size_t>(w);
    std::size_t end = start;
    while (end < limit && end < line.size() && line[end] != ',' && line[end] != '\r') ++end;
    std::string_view field(line.data() + start, end - start);
    if (end < limit && end < line.size())
        pos = line[end] == ',' ? end + 1 : end;
    else
        pos = limit;
    return field;
}

// The next W columns as they stand, blank beyond the end of the line.
std::string take_text(const std::string& line, std::size_t& pos, std::size_t w) {
    std::string field = pos < line.size() ? line.substr(pos, w) : std::string();
    field.resize(w, ' ');
    pos += w;
    return field;
}

ReadOutcome read_field(const Item& item, const std::string& line, std::size_t& pos, const Target& target) {
    if (item.kind == Item::A) {
        auto* text = std::get_if<std::string*>(&target);
        if (!text) wrong_target();
        std::size_t w = item.w > 0 ? static_cast<std::size_t>(item.w) : (*text)->size();
        store_text(take_text(line, pos, w), **text);
        return ok_outcome;
    }
    return store_number(take_numeric(line, pos, item.w), item.d, target);
}

}  // namespace

ReadOutcome read_fixed(LineSource& source, const Layout& layout, const Targets& targets) {
    auto line = source.next_line();
    if (!line) return end_outcome;
    const auto& vars = targets.items();
    std::size_t next = 0, pos = 0;
    for (;;) {
        for (const Item& item : layout.items()) {
            if (item.is_data()) {
                if (next == vars.size()) return ok_outcome;
                ReadOutcome r = read_field(item, *line, pos, vars[next++]);
                if (r.status != Status::ok) return r;
                continue;
            }
            if (item.kind == Item::X) {
                pos += static_cast<std::size_t>(item.w);
            } else if (item.kind == Item::Literal) {
                pos += item.text.size();
            } else if (item.kind == Item::Slash) {
                if (!(line = source.next_line())) return end_outcome;
                pos = 0;
            }
        }
        if (next == vars.size() || !layout.has_data()) return ok_outcome;
        if (!(line = source.next_line())) return end_outcome;
        pos = 0;
    }
}

namespace {

bool list_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool ends_item(char c) { return list_blank(c) || c == ',' || c == '/'; }

// One free-format item "value", "r*value" or "r*" (r empty places) into the
// variables from NEXT on.
ReadOutcome store_item(std::string_view item, const std::vector<Target>& vars, std::size_t& next) {
    std::size_t repeat = 1;
    auto star = item.find('*');
    if (star != std::string_view::npos && star > 0 &&
        item.substr(0, star).find_first_not_of("0123456789") == std::string_view::npos) {
        auto r = read_int_field(item.substr(0, star));
        if (!r || *r < 1) return {Status::error, err::bad_integer};
        repeat = static_cast<std::size_t>(*r);
        item.remove_prefix(star + 1);
    }
    for (std::size_t k = 0; k < repeat && next < vars.size(); ++k) {
        const Target& target = vars[next++];
        if (item.empty()) continue;
        if (auto* text = std::get_if<std::string*>(&target)) {
            std::size_t length = (*text)->size();
            (*text)->assign(item.substr(0, length));
            (*text)->resize(length, ' ');
            continue;
        }
        ReadOutcome r = store_number(item, 0, target);
        if (r.status != Status::ok) return r;
    }
    return ok_outcome;
}

}  // namespace

// Free format: items separated by blanks, tabs, a comma (blanks around it
// allowed) or a line end. A comma right after another, or first in the read,
// is an empty place that leaves its variable unchanged; "/" ends the read.
ReadOutcome read_list(LineSource& source, const Targets& targets) {
    auto line = source.next_line();
    if (!line) return end_outcome;
    const auto& vars = targets.items();
    std::size_t next = 0, pos = 0;
    bool after_comma = true;
    while (next < vars.size()) {
        if (pos >= line->size()) {
            if (!(line = source.next_line())) return end_outcome;
            pos = 0;
            continue;
        }
        char c = (*line)[pos];
        if (list_blank(c)) {
            ++pos;
        } else if (c == ',') {
            if (after_comma) ++next;
            after_comma = true;
            ++pos;
        } else if (c == '/') {
            return ok_outcome;
        } else {
            std::size_t end = pos;
            while (end < line->size() && !ends_item((*line)[end])) ++end;
            ReadOutcome r = store_item(std::string_view(*line).substr(pos, end - pos), vars, next);
            if (r.status != Status::ok) return r;
            after_comma = false;
            pos = end;
        }
    }
    return ok_outcome;
}

Status settle_read(const ReadOutcome& outcome, unsigned branches, std::string_view file_name) {
    if (outcome.status == Status::ok) return Status::ok;
    if (outcome.status == Status::end && (branches & end_branch)) return Status::end;
    if (branches & err_branch) return Status::error;
    io_stop(outcome.number, Stmt::READ, file_name);
}

}  // namespace rec
