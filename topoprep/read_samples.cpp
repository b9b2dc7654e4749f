// The depth samples: the domain file, then the "H," records of the user data
// file it names, each scaled and turned about the rotation centre.
#include <array>
#include <string>

#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"
#include "common/shared_routines.hpp"
#include "common/text_file.hpp"
#include "topoprep/topo.hpp"

namespace topo {
namespace {

constexpr int user_data_unit = 8;

// What the domain file gives the samples.
struct Domain {
    float c = 0.0f, s = 0.0f, scale = 0.0f;
    float xr = 0.0f, yr = 0.0f;  // rotation centre
};

Domain read_domain(Topo& t) {
    auto file = rec::TextFile::open(t.rt, "DOMAIN.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!file) rec::end_program(0);
    Domain d;
    int32_t unused_a = 0, unused_b = 0;
    float unused_real = 0.0f;
    file->read("(A30)", {&t.data_name});
    file->read_free({&unused_a, &unused_b, &d.c, &d.s, &d.scale});
    file->read_free({&d.xr, &unused_real, &d.yr});
    file->close();
    return d;
}

// Scales the position (never the depth) and turns its offset from the centre.
void place(const Domain& d, float& x, float& y) {
    if (d.scale > 1.001f || d.scale < 0.999f) {
        x = static_cast<float>(static_cast<double>(x) * d.scale);
        y = static_cast<float>(static_cast<double>(y) * d.scale);
    }
    const float dx = static_cast<float>(static_cast<double>(x) - d.xr);
    const float dy = static_cast<float>(static_cast<double>(y) - d.yr);
    x = static_cast<float>(static_cast<double>(d.c) * dx + static_cast<double>(d.s) * dy + d.xr);
    y = static_cast<float>(static_cast<double>(d.c) * dy - static_cast<double>(d.s) * dx + d.yr);
}

// Removes the record key: characters 3 to 80 move to 1 to 78; 79 and 80 stay.
void remove_key(std::string& line) {
    for (std::size_t p = 0; p + 2 < line.size(); ++p) line[p] = line[p + 2];
}

}  // namespace

void read_samples(Topo& t) {
    const Domain domain = read_domain(t);

    auto data = rec::TextFile::open(t.rt, t.name_trimmed(), rec::OpenMode::open_existing, rec::err_branch,
                                    user_data_unit);
    if (!data) rec::end_program(0);
    data->read_free({});  // the header line

    t.rt.con.write("(/, \" A topography of bottom will be reconstructed now:\", /)");
    t.stored = 0;
    std::string line(80, ' ');
    for (int32_t k = 1; k <= max_lines; ++k) {
        if (t.stored == max_samples) {
            t.rt.con.write("(/, \" Too many data! Only the first\", I4, \" will be processed.\", /)",
                           {t.stored});
            break;
        }
        if (data->read("(A80)", {&line}, rec::end_branch) == rec::Status::end) break;
        if (line.compare(0, 2, "H,") != 0) continue;
        remove_key(line);
        std::array<float, 3> v{};
        if (rec::parse_values(line, 80, 3, v) != 0) row_error(t, k + 1);
        if (v[2] < 0.0f) continue;
        place(domain, v[0], v[1]);
        t.x[t.stored] = v[0];
        t.y[t.stored] = v[1];
        t.depth[t.stored] = v[2];
        ++t.stored;
    }
    data->close();
}

}  // namespace topo
