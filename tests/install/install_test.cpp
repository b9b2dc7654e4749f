// The installed suite: `cmake --install` puts the seven programs in
// PREFIX/bin, and chainrun started from a fresh working directory runs the
// PAGELA that stands beside it there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/pagela/fixtures.hpp"
#include "tests/support/test_support.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Install, PutsTheProgramsInBinWhereChainrunFindsPagela) {
    suite_test::TempDir prefix;
    std::string command = std::string("'") + CMAKE_COMMAND + "' --install '" + SUITE_BUILD_DIR + "' --prefix '" +
                          prefix.path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path bin = prefix / "bin";
    for (const char* program : {"topoprep", "windprep", "bandsolve", "currentfield", "pagela", "vidkaptr", "chainrun"})
        EXPECT_TRUE(fs::is_regular_file(bin / program)) << program;

    // Group 10 waits for Enter: its prompt on the console shows that PAGELA ran.
    suite_test::TempDir work;
    work.write("ZATON.AUX", "");
    work.write("INFORM.AUX", "");
    work.write("RECENICE.AUX", pagela_test::numbered_groups(9) + pagela_test::group(1, 0, {"the tenth group"}));
    work.write("INDCOL.DAT", "1 15\r\n");
    suite_test::RunResult r = suite_test::run(work.path(), (bin / "chainrun").string(), {}, "\nn");
    EXPECT_NE(r.out.find(pagela_test::wait_out), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Do you wish to check mass balance? (Y/N): n"), std::string::npos) << r.out;
    EXPECT_EQ(r.exit_code, 0);
}

}  // namespace
