// The accepted samples file MEASUR.AUX, the question whether the sampling
// points are to be shown and, on a yes, the extremes and the point plot file.
#include <string>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "topoprep/topo.hpp"

namespace topo {
namespace {

void write_point_plot(Topo& t) {
    auto file = rec::TextFile::open(t.rt, "TOCKE.AUX", rec::OpenMode::create_new);
    file->write("(4F7.2, 2I2)", {0.2f});
    for (int32_t k = 0; k < t.accepted; ++k) {
        // A sample outside 0 to M or 0 to N is left out of this file but stays in MEASUR.AUX and
        // in the mean.
        const bool inside = t.x[k] >= 0.0f && t.x[k] <= static_cast<double>(t.dims.m) &&
                            t.y[k] >= 0.0f && t.y[k] <= static_cast<double>(t.dims.n);
        if (inside) file->write("(4F7.2, 2I2)", {t.x[k], t.y[k]});
    }
    file->close();
}

}  // namespace

bool write_samples(Topo& t) {
    auto file = rec::TextFile::open(t.rt, "MEASUR.AUX", rec::OpenMode::create_new);
    float sum = 0.0f;
    for (int32_t k = 0; k < t.accepted; ++k) {
        file->write("(3E13.5, I6)", {t.x[k], t.y[k], t.depth[k]});
        // Added in double and rounded to float at every step, so the order of the samples can
        // change the last digits.
        sum = static_cast<float>(static_cast<double>(sum) + t.depth[k]);
    }
    // The caller comes here with at least 3 accepted samples, so the divisor is not 0. The mean is
    // set before the question because write_legend_depth needs it after a no as well.
    t.mean_depth = static_cast<float>(static_cast<double>(sum) / t.accepted);
    file->close();

    t.rt.con.write("(/, \" There have been accepted\", I5, \" data on depth.\", /)", {t.accepted});
    t.rt.con.write("(\" Do you wish to illustrate sampling points which are\")");
    t.rt.con.write("(\" inside the frame? (Y/N):\", \\)");
    std::string answer(1, ' ');
    t.rt.con.read("(A1)", {&answer});
    // Any answer but N or n counts as a yes, a blank included.
    if (answer == "N" || answer == "n") return false;

    t.rt.con.write("(/)");
    t.rt.con.write("(/)");
    t.rt.con.write("(\" The minimal and maximal values of depth are:\", /)");
    t.rt.con.write("(3E13.5, I6)", {t.smallest, t.largest});
    write_point_plot(t);
    return true;
}

}  // namespace topo
