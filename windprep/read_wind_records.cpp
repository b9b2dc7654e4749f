// The model flag file, the domain file and the wind records of the user data
// file. A record is chosen by its first two characters, compared exactly; the
// last record of a key wins.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "common/runtime.hpp"
#include "common/shared_routines.hpp"
#include "common/text_file.hpp"
#include "windprep/state.hpp"

namespace windprep {

namespace {

constexpr int32_t max_lines = 1000;  // lines read behind the header
constexpr int user_data_unit = 12;

// The number of values of a wind record key, 0 for any other key.
int32_t value_count(std::string_view key)
{
    if (key == "WD") return 2;
    if (key == "WP") return 3;
    if (key == "WB" || key == "WS" || key == "Wf") return 1;
    return 0;
}

void store_values(State& st, std::string_view key, const std::array<float, 3>& v)
{
    if (key == "WD") {
        st.ux = v[0];
        st.uy = v[1];
        st.direction_set = true;
    } else if (key == "WP") {
        st.p1 = v[0];
        st.p2 = v[1];
        st.p3 = v[2];
        st.profile_set = true;
    } else if (key == "WB") {
        st.cb = v[0];
    } else if (key == "WS") {
        st.cs = v[0];
    } else {
        st.f = v[0];
    }
}

// The message for a line that cannot be used (numbered with the header as
// line 1), then the wait for Enter.
void bad_line_report(State& st, int32_t line_number)
{
    st.rt.con.write("(/)");
    st.rt.con.write("(1X, \"Incorrect data in the row: \", I4, \".\")", {line_number});
    st.rt.con.write("(/)");
    rec::wait_for_enter(st.rt.con);
}

// Reads the name of the user data file and the rotation coefficients.
bool read_domain_file(State& st)
{
    auto domain = rec::TextFile::open(st.rt, "DOMAIN.AUX", rec::OpenMode::open_existing,
                                      rec::err_branch);
    if (!domain)
        return false;
    st.data_name.assign(30, ' ');
    domain->read("(A30)", {&st.data_name});
    int32_t unused_1 = 0, unused_2 = 0;
    float scale = 0.0f;
    domain->read_free({&unused_1, &unused_2, &st.c, &st.s, &scale});
    domain->close();
    return true;
}

}  // namespace

bool read_wind_records(State& st)
{
    if (!rec::file_exists(st.rt, "GALEBRIS.AUX"))
        return false;
    st.direction_set = false;
    st.profile_set = false;
    if (!read_domain_file(st))
        return false;

    auto data = rec::TextFile::open(st.rt, st.data_name, rec::OpenMode::open_existing,
                                    rec::err_branch, user_data_unit);
    if (!data)
        return false;
    std::string line(80, ' ');
    if (data->read("(A80)", {&line}, rec::end_branch) != rec::Status::ok)
        return false;

    for (int32_t k = 1; k <= max_lines; ++k) {
        line.assign(80, ' ');
        rec::Status status = data->read("(A80)", {&line}, rec::both_branches);
        if (status == rec::Status::end)
            break;
        if (status == rec::Status::error) {
            bad_line_report(st, k + 1);
            return false;
        }
        if (line[0] != 'W')
            continue;
        const std::string key = line.substr(0, 2);
        // Columns 3..80 move to 1..78; columns 79 and 80 keep their characters.
        std::copy(line.begin() + 2, line.end(), line.begin());
        const int32_t count = value_count(key);
        if (count == 0)
            continue;
        std::array<float, 3> values{};
        if (rec::parse_values(line, 80, count, std::span<float>(values)) != 0) {
            bad_line_report(st, k + 1);
            return false;
        }
        store_values(st, key, values);
    }
    data->close();
    return true;
}

}  // namespace windprep
