// A working directory for windprep runs: the model flag file, a domain file,
// the user data file WIND.DAT, a mesh, the mean depth, the colour file and a
// fake KVZ.EXE that logs its arguments to KVZ.LOG.
#pragma once

#include <string>
#include <vector>

#include "tests/support/test_support.hpp"

namespace windprep_test {

// The default wind records: direction (1, 0), profile 1, 2, 3.
extern const std::vector<std::string> default_wind;

struct WindCase : suite_test::TempDir {
    WindCase();

    // The user data file: a header line, then LINES.
    void wind(const std::vector<std::string>& lines) const;
    // An all-water mesh of M rows and N columns.
    void all_water_mesh(int m, int n) const;
    suite_test::RunResult run(const std::vector<std::string>& args, const std::string& input = "\n") const;
    // Runs the model chain up to the velocity grid files on a 5 x 6 all-water
    // mesh with a base stream function growing along the rows: the set-up
    // pass, bandsolve and currentfield; then empties KVZ.LOG. False when the
    // sibling programs are not built.
    bool run_model_chain() const;
    // The KVZ command lines seen, one per start ("1\n" for one start with "1").
    std::string kvz_log() const;
};

}  // namespace windprep_test
