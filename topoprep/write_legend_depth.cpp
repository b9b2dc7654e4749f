// The last step of every run that gets this far: topoprep's legend file (full
// way only) and the mean depth file SLOJ.AUX.
#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "topoprep/topo.hpp"

namespace topo {

void write_legend_depth(Topo& t, LegendWay way) {
    if (way == LegendWay::full) {
        auto legend = rec::TextFile::open(t.rt, "LEGEND.AUX", rec::OpenMode::create_new);
        legend->write("(A21)", {"the bottom depth (m) "});
        legend->write("(A1)", {"m"});
        legend->close();
    }
    auto depth = rec::TextFile::open(t.rt, "SLOJ.AUX", rec::OpenMode::create_new);
    depth->write("(3E13.5, I6)", {t.mean_depth});
    depth->close();
}

}  // namespace topo
