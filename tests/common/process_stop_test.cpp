// Run-time error stops seen from outside: exit code and the exact bytes of a real process.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.hpp"

namespace {

// The argument selects the failure inside the probe. out and err are compared byte for byte,
// carriage returns included.
struct ProbeCase {
    const char* argument;
    int exit_code;
    const char* out;
    const char* err;
};

// The floating-point stops exit with 128 plus the last digit of their message number, so M6103
// gives 131. The first column of a console record does not reach the output: F10.2 and I3 make
// thirteen columns, of which twelve are expected.
TEST(CommonProcessStop, MessagesAndExitCodes) {
    const ProbeCase cases[] = {
        {"create-new", 1, "probe\r\n", "\r\nrun-time error F6415: OPEN(SLOJ.AUX)\r\n\r\n"},
        {"open-missing", 1, "probe\r\n", "\r\nrun-time error F6416: OPEN(ABSENT.AUX)\r\n\r\n"},
        {"open-refused", 1, "probe\r\n", "\r\nrun-time error F6414: OPEN(DIR.AUX)\r\n\r\n"},
        {"too-many-open", 1, "probe\r\n", "\r\nrun-time error F6417: OPEN(SLOJ.AUX)\r\n\r\n"},
        {"console-end", 1, "probe\r\n", "\r\nrun-time error F6501: READ(CON)\r\n\r\n"},
        {"float-divide", 131, "probe\r\n", "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by 0\r\n"},
        {"float-overflow", 132, "probe\r\n", "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n"},
        {"float-invalid", 129, "probe\r\n", "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n"},
        {"int-divide", 255, "probe\r\n", "\r\nrun-time error R6003\r\n- integer divide by 0\r\n"},
        {"read-huge", 0, "probe\r\nrefused\r\n     1.00  1\r\n", ""},
        {"none", 0, "probe\r\n     1.00  1\r\n", ""},
    };
    for (const ProbeCase& c : cases) {
        suite_test::TempDir dir;
        // create-new needs this file to collide with, and too-many-open needs it present so that
        // the lack of a handle is what fails. ABSENT.AUX is left out on purpose for open-missing.
        dir.write("SLOJ.AUX", "1\r\n");
        // A directory under the requested name exists but cannot be opened as a text file, which
        // gives F6414 without depending on permissions.
        std::filesystem::create_directory(dir / "DIR.AUX");
        suite_test::RunResult r = suite_test::run(dir.path(), "records_probe", {c.argument});
        EXPECT_EQ(r.exit_code, c.exit_code) << c.argument;
        EXPECT_EQ(r.out, c.out) << c.argument;
        EXPECT_EQ(r.err, c.err) << c.argument;
    }
}

}  // namespace
