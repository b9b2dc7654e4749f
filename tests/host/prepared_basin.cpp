/*
 * Builds up a test directory stage by stage: each early return stops the chain just before the
 * program that the test starts itself.
 */
#include "tests/host/prepared_basin.hpp"

#include <filesystem>

namespace fs = std::filesystem;

namespace terminal_test {

void prepare_basin(const suite_test::TempDir& dir, BasinStage stage) {
    // copy_file fails on a name that already exists, so DIR must not hold any of the example's
    // files.
    for (const auto& entry : fs::directory_iterator(EXAMPLE_BASIN_DIR))
        fs::copy_file(entry.path(), dir / entry.path().filename().string());
    if (stage == BasinStage::topoprep) return;
    suite_test::run(dir.path(), "topoprep", {}, "\ny\n");
    fs::remove(dir / "LEGEND.AUX");
    if (stage == BasinStage::setup_pass) return;
    suite_test::run(dir.path(), "windprep", {"0"}, "\n");
    if (stage == BasinStage::bandsolve) return;
    suite_test::run(dir.path(), "bandsolve");
    suite_test::run(dir.path(), "currentfield");
}

}  // namespace terminal_test
