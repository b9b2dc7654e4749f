// The main routine: twelve steps in a fixed order; the pass number chooses
// the friction report and the outputs, or the scaling pass. Every orderly end
// goes through finish.
#include "windprep/windprep.hpp"

#include <memory>

#include "windprep/state.hpp"

int windprep_main(rec::Runtime& rt)
{
    using namespace windprep;
    // The stores are large; keep them off the stack.
    auto owned = std::make_unique<State>(rt);
    State& st = *owned;

    if (!start_and_argument(st) || !read_wind_records(st) || !check_wind_parameters(st))
        return finish(st);
    if (st.pass <= 0)
        report_friction(st);
    if (!build_knot_numbering(st))
        return finish(st);
    if (st.pass > 0) {
        scale_boundary_flow(st);
        return finish(st);
    }
    if (!check_band_capacity(st) || !assemble_base_rhs(st))
        return finish(st);
    interpolate_wind_profile(st);
    assemble_wind_rhs(st);
    show_wind_notice(st);
    return finish(st);
}
