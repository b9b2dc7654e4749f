// The solution file RJESE.AUX: per solution a header NR + r, then its values in knot order.
#include <vector>

#include "bandsolve/band_system.hpp"
#include "common/text_file.hpp"

namespace bandsolve {

void write_solutions(rec::Runtime& rt, const BandSystem& band) {
    auto file = rec::TextFile::open(rt, "RJESE.AUX", rec::OpenMode::create_new);
    std::vector<float> solution(static_cast<std::size_t>(band.knots));
    for (int32_t r = 1; r <= band.rhs; ++r) {
        file->write("(1X, I11)", {band.rhs + r});  // a free-format integer
        for (int32_t i = 1; i <= band.knots; ++i) solution[static_cast<std::size_t>(i - 1)] = band.at(i, band.width + r);
        file->write("(10E10.4)", rec::Values().add(std::span<const float>(solution)));
    }
    file->close();
}

}  // namespace bandsolve
