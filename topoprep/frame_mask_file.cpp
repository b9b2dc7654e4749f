#include "topoprep/frame_mask_file.hpp"

#include <string>

#include "common/text_file.hpp"
#include "topoprep/text.hpp"
#include "topoprep/topo.hpp"

namespace topo {

FrameHeader read_frame_header(rec::Runtime& rt, rec::TextFile& file, std::string_view file_name) {
    FrameHeader h;
    int32_t unused = 0, count = 0;
    file.read_free({&h.m, &h.n, &unused, &h.x0, &h.x1, &h.y0});
    const int64_t nodes = static_cast<int64_t>(h.m) * h.n;
    if (nodes < 0 || nodes > max_nodes)
        refuse(rt, " The grid of " + std::string(file_name) + " does not fit in 5000 nodes.");
    file.read_free({&count});  // the rest of its line is not used
    return h;
}

void read_frame_rows(rec::TextFile& file, int32_t m, int32_t n, std::span<int32_t> flags) {
    for (int32_t i = 1; i <= m; ++i) {
        rec::Targets row;
        if (n > 0) row.add(flags.subspan(static_cast<std::size_t>(i - 1) * n, static_cast<std::size_t>(n)));
        file.read("(80I1)", row);
    }
}

}  // namespace topo
