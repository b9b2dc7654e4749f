// The required wind records, and the direction made a unit vector and turned
// by the domain rotation.
#include <cmath>

#include "common/runtime.hpp"
#include "windprep/state.hpp"
#include "windprep/text_record.hpp"

namespace windprep {

namespace {

void refuse(State& st, const char* text) { write_text_record(st.rt.con, text, 80); }

}  // namespace

bool check_wind_parameters(State& st)
{
    if (!st.direction_set) {
        refuse(st, " Wind-direction is not defined correctly");
        return false;
    }
    if (!st.profile_set) {
        refuse(st, " Wind-profile is not defined correctly");
        return false;
    }
    const float q = static_cast<float>(double(st.ux) * st.ux + double(st.uy) * st.uy);
    if (q < 1.0e-4f) {
        refuse(st, " Wind-direction has too small components.");
        return false;
    }
    const float r = static_cast<float>(1.0 / std::sqrt(double(q)));
    const float ux = static_cast<float>(double(r) * st.ux);
    const float uy = static_cast<float>(double(r) * st.uy);
    st.ux = static_cast<float>(double(st.c) * ux + double(st.s) * uy);
    st.uy = static_cast<float>(double(st.c) * uy - double(st.s) * ux);
    return true;
}

}  // namespace windprep
