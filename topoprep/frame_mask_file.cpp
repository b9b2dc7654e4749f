#include "topoprep/frame_mask_file.hpp"

#include <optional>
#include <string>

#include "common/record_io.hpp"
#include "common/text_file.hpp"
#include "topoprep/text.hpp"
#include "topoprep/topo.hpp"

namespace topo {
namespace {

// Columns of a record 2 line that the counted read takes; a line of that
// width holds at most half as many values.
constexpr int32_t record_width = 65536;
constexpr int32_t max_listed = record_width / 2;

// The lines of a file as a free-format read takes them. The last line handed
// out can be handed out once more, so that a second read begins where the
// first one began.
class RecordLines : public rec::LineSource {
public:
    explicit RecordLines(rec::TextFile& file) : file_(file) {}
    std::optional<std::string> next_line() override {
        if (replay_) {
            replay_ = false;
            return last_;
        }
        std::string line(record_width, ' ');
        if (file_.read("(A)", {&line}, rec::end_branch) == rec::Status::end) return std::nullopt;
        last_ = line;
        return line;
    }
    void replay_last() { replay_ = true; }

private:
    rec::TextFile& file_;
    std::string last_;
    bool replay_ = false;
};

}  // namespace

FrameHeader read_frame_header(rec::Runtime& rt, rec::TextFile& file, std::string_view file_name) {
    FrameHeader h;
    int32_t unused = 0;
    file.read_free({&h.m, &h.n, &unused, &h.x0, &h.x1, &h.y0});
    const int64_t nodes = static_cast<int64_t>(h.m) * h.n;
    if (nodes < 0 || nodes > max_nodes)
        refuse(rt, " The grid of " + std::string(file_name) + " does not fit in 5000 nodes.");
    return h;
}

void skip_count_record(rec::TextFile& file) {
    int32_t count = 0;
    file.read_free({&count});
}

// The count is found first; the whole read, count included, is then made
// again from the count's line with as many places as the count names.
void skip_counted_record(rec::Runtime& rt, rec::TextFile& file, std::string_view file_name) {
    RecordLines lines(file);
    int32_t count = 0, unused = 0;
    rec::settle_read(rec::read_list(lines, {&count}), rec::no_branch, file_name);
    if (count > max_listed) refuse(rt, " Record 2 of " + std::string(file_name) + " is too long.");
    rec::Targets list{&count};
    for (int32_t k = 0; k < count; ++k) list.add(&unused);
    lines.replay_last();
    rec::settle_read(rec::read_list(lines, list), rec::no_branch, file_name);
}

void read_frame_rows(rec::TextFile& file, int32_t m, int32_t n, std::span<int32_t> flags) {
    for (int32_t i = 1; i <= m; ++i) {
        rec::Targets row;
        if (n > 0) row.add(flags.subspan(static_cast<std::size_t>(i - 1) * n, static_cast<std::size_t>(n)));
        file.read("(80I1)", row);
    }
}

}  // namespace topo
