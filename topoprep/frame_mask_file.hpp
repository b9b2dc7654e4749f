// The frame mask file layout, shared by IZVOR.AUX and its backup IZVOR.BAU:
// record 1 (M, N, an unused integer, X0, X1, Y0), record 2 (a count and that
// many integers on one line, not used), then M rows of N one-digit node flags,
// 80 to a line, each row starting on a new line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rec { class Runtime; class TextFile; }

namespace topo {

struct FrameHeader {
    int32_t m = 0, n = 0;
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f;
};

// Reads record 1. A grid of more than 5000 nodes (or a negative node count)
// ends the run in order with a message naming FILE_NAME before any flag is
// stored.
FrameHeader read_frame_header(rec::Runtime& rt, rec::TextFile& file, std::string_view file_name);
// Record 2 as the ordinary run reads it: the count alone, the rest of its line skipped.
void skip_count_record(rec::TextFile& file);
// Record 2 as the zoom reads it: one free-format read of the count and then
// that many integers, which may run over further lines. A count that no line
// of the file could hold ends the run in order with a message.
void skip_counted_record(rec::Runtime& rt, rec::TextFile& file, std::string_view file_name);
// Reads the M rows of N flags; node (I, J) goes to FLAGS[(I - 1) * N + J - 1].
void read_frame_rows(rec::TextFile& file, int32_t m, int32_t n, std::span<int32_t> flags);

}  // namespace topo
