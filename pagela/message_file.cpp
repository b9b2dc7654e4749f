/*
 * Reads the message file strictly forward: the groups before G are passed over, then come the
 * chosen header and its text lines, in that order.
 */
#include "pagela/message_file.hpp"

#include "pagela/panel.hpp"

namespace pagela {

int32_t group_number(const std::vector<std::string>& args) {
    int32_t g = 0;
    if (args.empty()) return g;
    std::string field = args.front().substr(0, 2);
    field.resize(2, ' ');
    rec::read_text(field, "(I2)", {&g});
    return g;
}

bool pass_over_groups(rec::TextFile& file, int32_t g, GroupHeader& header) {
    // G = 3 passes groups 1 and 2; G of 1 or below passes none.
    for (int32_t group = 1; group < g; ++group) {
        if (file.read_free({&header.n}, rec::end_branch) == rec::Status::end) return false;
        // The 0 stays in header.n, so the caller's end step returns without waiting.
        if (header.n == 0) return false;
        for (int32_t line = 0; line < header.n; ++line) file.read_free({});
    }
    return true;
}

void read_chosen_header(rec::TextFile& file, GroupHeader& header) {
    if (file.read("(2I4)", {&header.n, &header.w}, rec::both_branches) != rec::Status::ok)
        file.read("(2I4)", {&header.n});
}

std::string read_text_line(rec::TextFile& file) {
    std::string text(text_length, ' ');
    file.read("(A66)", {&text});
    return text;
}

}  // namespace pagela
