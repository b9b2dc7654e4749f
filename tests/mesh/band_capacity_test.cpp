// windprep's capacity check of the set-up pass: its console records and limits.
#include <gtest/gtest.h>

#include "common/runtime.hpp"
#include "tests/mesh/mesh_fixtures.hpp"

namespace {

using namespace mesh_test;

struct CapacityCase {
    int32_t m, n;
    bool fits;
    std::string out;
};

const std::string too_small = "Too small internal arrays.\r\n";

const CapacityCase capacity_cases[] = {
    {52, 52, true, ""},                  // 2500 knots, band limit 120, half bandwidth 52
    {53, 52, false, too_small + "Number of knots of the numerical mesh is:  2550\r\n"},
    {4, 1000, false, too_small},         // 1996 knots, band limit 150, half bandwidth 1000
    {4, 388, true, ""},                  // 772 knots: band limit 388 equals the half bandwidth
    {6, 275, false, too_small},          // 1092 knots: band limit 274, one below it
    {3, 3, true, ""},                    // one knot
    {2, 40, false, "Numerical mesh has no knots.\r\n"},
};

TEST(BandCapacity, RecordsAndLimits) {
    for (const CapacityCase& c : capacity_cases) {
        suite_test::TempDir dir;
        dir.write("ADJUST.AUX", all_water(c.m, c.n));
        bool fits = false;
        const suite_test::InProcessRun run = suite_test::run_in_process(dir.path(), [&](rec::Runtime& rt) {
            mesh::KnotArray array;
            EXPECT_EQ(mesh::read_mesh(rt, mesh::MaskHeader::windprep, array), mesh::MeshStatus::ok);
            fits = mesh::check_band_capacity(rt.con, array);
            return 0;
        });
        EXPECT_EQ(fits, c.fits) << c.m << "x" << c.n;
        EXPECT_EQ(run.out, c.out) << c.m << "x" << c.n;
    }
}

}  // namespace
