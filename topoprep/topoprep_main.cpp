/*
 * Runs the steps in a fixed order on one shared Topo, where each leaves its results for the later
 * ones; a step may also end the program itself.
 */
#include "topoprep/topoprep.hpp"

#include <memory>

#include "topoprep/topo.hpp"

int topoprep_main(rec::Runtime& rt) {
    auto t = std::make_unique<topo::Topo>(rt);  // the fixed arrays of the run
    topo::zoom_regrid(*t);
    topo::boundary_question(*t);
    topo::flat_bottom_warning(*t);
    topo::read_samples(*t);
    topo::no_samples(*t);
    topo::accept_samples(*t);
    // With 0 to 2 accepted samples the fallback runs and no legend is written.
    if (t->accepted >= 3) {
        if (topo::write_samples(*t)) {
            topo::write_outline(*t);
            topo::write_legend_depth(*t, topo::LegendWay::full);
        } else {
            topo::write_legend_depth(*t, topo::LegendWay::mean_depth_only);
        }
    } else {
        topo::flat_bottom_fallback(*t);
        topo::write_legend_depth(*t, topo::LegendWay::mean_depth_only);
    }
    return 0;
}
