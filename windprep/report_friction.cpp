// The friction report of the set-up pass; the free-surface coefficient takes
// in the mean wind speed of the profile here.
#include <cmath>
#include <string>

#include "common/field_write.hpp"
#include "common/runtime.hpp"
#include "windprep/state.hpp"
#include "windprep/text_record.hpp"

namespace windprep {

namespace {

// A 64-character record: the label from its first character, the value as
// F7.5 in characters 48 to 54.
void write_value_record(State& st, const char* label, float value)
{
    std::string record = padded(label, 64);
    record.replace(47, 7, rec::format_f(value, 7, 5));
    st.rt.con.write("(A64)", {record});
}

}  // namespace

void report_friction(State& st)
{
    const float m = static_cast<float>(2.0 * std::fabs(st.p2) + std::fabs(st.p1) + std::fabs(st.p3));
    st.rt.con.write("(/)");
    st.cs = static_cast<float>(double(m) * 0.25 * st.cs);
    write_value_record(st, " The friction coefficient at bottom:", st.cb);
    write_value_record(st, " The friction coefficient at the free surface:", st.cs);
    write_value_record(st, " The Coriolis paremeter:", st.f);
    st.rt.con.write("(/)");
    st.rt.con.write("(/)");
    write_text_record(st.rt.con, " (In the friction coefficient at the free surface", 64);
    write_text_record(st.rt.con, " the average wind-velocity is already included.)", 64);
    st.rt.con.write("(/)");
}

}  // namespace windprep
