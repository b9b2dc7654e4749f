// windprep's capacity check of the set-up pass, and the refusal of a mesh
// without knots that every solver step needs.
#include "common/console.hpp"
#include "mesh/mesh.hpp"

namespace mesh {

bool check_knots(rec::Console& con, const KnotArray& array) {
    if (array.knots > 0) return true;
    con.write(R"((" Numerical mesh has no knots."))");
    return false;
}

bool check_band_capacity(rec::Console& con, const KnotArray& array) {
    if (array.knots > max_setup_knots) {
        con.write(R"((" Too small internal arrays."))");
        con.write(R"((" Number of knots of the numerical mesh is:", I6))", {array.knots});
        return false;
    }
    if (!check_knots(con, array)) return false;
    if (half_bandwidth(array) > band_entries / array.knots) {
        con.write(R"((" Too small internal arrays."))");
        return false;
    }
    return true;
}

}  // namespace mesh
