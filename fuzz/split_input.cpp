/*
 * Cuts the input into sections at its header lines, then sorts them by kind into files, arguments,
 * typed text and siblings. The sections are views into the input bytes, which must outlive them;
 * split_input copies what it keeps.
 */
#include "fuzz/split_input.hpp"

namespace fuzz {
namespace {

constexpr std::string_view header_mark = "%% ";

struct Section {
    std::string_view kind;   // "file", "arg", ...
    std::string_view value;  // the rest of the header line
    std::string_view body;
};

// The header line at the start of LINE (without its line end), split into kind and value.
Section parse_header(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The caller has already matched the mark, so the line is long enough even after losing its
    // CR.
    line.remove_prefix(header_mark.size());
    std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}, {}};
    // Only the first blank splits: "%% file A B" gives the kind "file" and the value "A B".
    return {line.substr(0, blank), line.substr(blank + 1), {}};
}

std::vector<Section> sections_of(std::string_view data) {
    std::vector<Section> sections;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        std::size_t next = end == std::string_view::npos ? data.size() : end + 1;
        std::string_view line = data.substr(pos, next - pos);
        if (line.starts_with(header_mark)) {
            if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
            sections.push_back(parse_header(line));
            // An empty view placed just after the header, which the lines that follow lengthen.
            sections.back().body = data.substr(next, 0);
        } else if (!sections.empty()) {
            Section& s = sections.back();
            // The lines lie next to each other in the input, so the view grows without copying. In
            // "%% input\nab\ncd" the body starts empty at offset 9, then grows by 3 and by 2 bytes
            // to "ab\ncd".
            s.body = std::string_view(s.body.data(), s.body.size() + line.size());
        }
        pos = next;
    }
    return sections;
}

std::vector<std::string> lines_of(std::string_view body) {
    std::vector<std::string> lines;
    while (!body.empty()) {
        std::size_t end = body.find('\n');
        std::string_view line = body.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines name nothing and are dropped.
        if (!line.empty()) lines.emplace_back(line);
        body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
    }
    return lines;
}

}  // namespace

bool plain_file_name(std::string_view name) {
    // Without a slash, "." or "..", the name joined to the directory's path stays an entry of that
    // directory.
    return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

SplitInput split_input(std::string_view data) {
    SplitInput input;
    for (const Section& s : sections_of(data)) {
        // A file section with a refused name is dropped together with its body.
        if (s.kind == "file" && plain_file_name(s.value))
            input.files.emplace_back(s.value, s.body);
        else if (s.kind == "arg")
            input.args.emplace_back(s.value);
        else if (s.kind == "input")
            input.typed += s.body;
        else if (s.kind == "sibling")
            input.siblings.emplace_back(s.value, lines_of(s.body));
    }
    return input;
}

}  // namespace fuzz
