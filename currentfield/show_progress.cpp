// The rotating progress indicator: "progressing" followed by up to five
// periods, rewritten in place on the current console line.
#include "common/console.hpp"
#include "currentfield/steps.hpp"

namespace currentfield {

void show_progress(rec::Console& con, Progress& progress) {
    if (progress.period == 0) {
        progress.line.assign(progress_width, ' ');
    } else {
        const int32_t r = progress.counter % progress.period;
        ++progress.counter;
        if (r == 0) {
            progress.line.assign(progress_width, ' ');
            progress.line.replace(0, 11, "progressing");
        }
        // Periods from position 13 on; those of the earlier calls of the cycle stay.
        for (int32_t k = 1; k <= r && 12 + k <= progress_width; ++k)
            progress.line[static_cast<std::size_t>(11 + k)] = '.';
    }
    con.rewrite_line(progress.line);  // always progress_width characters: the record ("+", A34)
}

}  // namespace currentfield
