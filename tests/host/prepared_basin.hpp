// The example basin in a test directory, run through the chain up to the
// pass a terminal test starts by hand.
#pragma once

#include "tests/support/test_support.hpp"

namespace terminal_test {

enum class BasinStage { topoprep, setup_pass, bandsolve, scaling_pass };

// Copies the example basin into DIR and runs the programs before STAGE, their
// input piped: none for topoprep, then topoprep (and LEGEND.AUX removed),
// then windprep's set-up pass for bandsolve, then bandsolve and currentfield
// for the scaling pass.
void prepare_basin(const suite_test::TempDir& dir, BasinStage stage);

}  // namespace terminal_test
