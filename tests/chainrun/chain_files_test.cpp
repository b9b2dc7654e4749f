// The driver's file routines: what counts as present, that a test never
// creates a file, and the run-time errors of a failing rename.
#include "chainrun/chain_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/runtime_stop.hpp"
#include "tests/support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using Setup = std::function<void(const suite_test::TempDir&)>;

// Replaces all permission bits with read for the owner, so an open for update is refused. Root is
// not bound by permission bits, so the cases built on this expect an ordinary user.
void read_only(const suite_test::TempDir& dir, const std::string& name) {
    fs::permissions(dir / name, fs::perms::owner_read);
}

// Takes names only, so a directory or a dangling link is listed like a file. The iterator promises
// no order; sorting makes two listings comparable.
std::vector<std::string> entries(const suite_test::TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct ExistsCase {
    const char* name;
    Setup setup;
    std::string tested;
    bool present;
};

void PrintTo(const ExistsCase& c, std::ostream* os) { *os << c.name; }

class FileExistsTest : public ::testing::TestWithParam<ExistsCase> {};

// The listing is taken after the setup and again after the call, so a file created, deleted or
// renamed by the check shows as a difference. Changed contents would not.
TEST_P(FileExistsTest, OnlyAFileOpenForUpdateAndNothingCreated) {
    const ExistsCase& c = GetParam();
    suite_test::TempDir dir;
    c.setup(dir);
    std::vector<std::string> before = entries(dir);
    host::DosDir dos(dir.path());
    EXPECT_EQ(chainrun::FileExists(dos, c.tested), c.present);
    EXPECT_EQ(entries(dir), before);
}

// "crtez.aux" on disk must answer to "CRTEZ.AUX". The dangling link is a trap: an open that may
// create would make its target "gone", and the second listing would show it. Row names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    chainrun, FileExistsTest,
    ::testing::Values(
        ExistsCase{"plain_file", [](auto& d) { d.write("CRTEZ.AUX", "c"); }, "CRTEZ.AUX", true},
        ExistsCase{"other_case", [](auto& d) { d.write("crtez.aux", "c"); }, "CRTEZ.AUX", true},
        ExistsCase{"missing", [](auto&) {}, "CRTEZ.AUX", false},
        ExistsCase{"empty_name", [](auto& d) { d.write("CRTEZ.AUX", "c"); }, "", false},
        ExistsCase{"read_only",
                   [](auto& d) { d.write("LEGEND.AUX", "l"); read_only(d, "LEGEND.AUX"); }, "LEGEND.AUX", false},
        ExistsCase{"directory", [](auto& d) { fs::create_directory(d / "REZUL1.AUX"); }, "REZUL1.AUX", false},
        ExistsCase{"link_to_nothing",
                   [](auto& d) { fs::create_symlink(d / "gone", d / "TOCKE.AUX"); }, "TOCKE.AUX", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that disappears while it is tested must not come back: another
// process removes and creates the file exclusively over and over, and fails
// when the name is taken by anyone else.
TEST(FileExistsRace, AFileRemovedMeanwhileIsNotCreated) {
    suite_test::TempDir dir;
    fs::path file = dir / "CRTEZB.AUX";
    std::atomic<bool> stop = false, recreated = false;
    // This thread unlinks its own file in each round, so the exclusive open finds the name taken
    // only when a FileExists call has put the file back.
    std::thread other([&] {
        while (!stop && !recreated) {
            int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
            if (fd < 0) {
                recreated = true;
                break;
            }
            ::close(fd);
            ::unlink(file.c_str());
            // Catches a file put back right after the unlink; one put back later is met by the
            // exclusive open of the next round.
            if (::access(file.c_str(), F_OK) == 0) recreated = true;
        }
    });
    host::DosDir dos(dir.path());
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!recreated && std::chrono::steady_clock::now() < until) chainrun::FileExists(dos, "CRTEZB.AUX");
    // The thread ends only when one of the two flags is set, so this must come before the join,
    // which would otherwise wait forever.
    stop = true;
    other.join();
    EXPECT_FALSE(recreated);
}

struct RenameCase {
    const char* name;
    Setup setup;
    // Compared in order with a sorted listing, so each row gives its files in byte order of their
    // names, spelled as on disk.
    std::vector<std::pair<std::string, std::string>> files_after;
    int exit_code;  // 0: no stop
    std::string message = {};
};

void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

class RenameIfExistsTest : public ::testing::TestWithParam<RenameCase> {};

TEST_P(RenameIfExistsTest, ReplacesTheTargetOrStops) {
    const RenameCase& c = GetParam();
    suite_test::TempDir dir;
    c.setup(dir);
    host::DosDir dos(dir.path());
    // Stays 0, with an empty message, when nothing is thrown; rows without a stop expect just
    // that.
    int exit_code = 0;
    std::string message;
    try {
        chainrun::RenameIfExists(dos, "SADA.AUX", "LEGEND.AUX");
    } catch (const rec::ProgramStop& stop) {
        exit_code = stop.exit_code;
        message = stop.message;
    }
    EXPECT_EQ(exit_code, c.exit_code);
    EXPECT_EQ(message, c.message);
    std::vector<std::pair<std::string, std::string>> after;
    // A directory has no bytes to read, so a marker stands in for its contents.
    for (const std::string& name : entries(dir))
        after.emplace_back(name, fs::is_directory(dir / name) ? "<dir>" : dir.read(name));
    EXPECT_EQ(after, c.files_after);
}

const std::string rename_failed = "Runtime error 005 at RenameIfExists(SADA.AUX, LEGEND.AUX).\r\n";

// A read-only source counts as absent and stays. A read-only target is not deleted first, so its
// name is still taken and the rename stops with code 5, although a plain POSIX rename would
// replace it. Both failing rows expect source and target untouched. In "target_replaced" the
// lower-case spelling must go too, leaving one LEGEND.AUX that holds "s".
INSTANTIATE_TEST_SUITE_P(
    chainrun, RenameIfExistsTest,
    ::testing::Values(
        RenameCase{"old_absent_target_kept", [](auto& d) { d.write("LEGEND.AUX", "l"); }, {{"LEGEND.AUX", "l"}}, 0},
        RenameCase{"target_absent", [](auto& d) { d.write("SADA.AUX", "s"); }, {{"LEGEND.AUX", "s"}}, 0},
        RenameCase{"target_replaced",
                   [](auto& d) { d.write("SADA.AUX", "s"); d.write("legend.aux", "l"); }, {{"LEGEND.AUX", "s"}}, 0},
        RenameCase{"read_only_old_is_absent",
                   [](auto& d) { d.write("SADA.AUX", "s"); read_only(d, "SADA.AUX"); }, {{"SADA.AUX", "s"}}, 0},
        RenameCase{"read_only_target_not_deleted_rename_fails",
                   [](auto& d) { d.write("SADA.AUX", "s"); d.write("LEGEND.AUX", "l"); read_only(d, "LEGEND.AUX"); },
                   {{"LEGEND.AUX", "l"}, {"SADA.AUX", "s"}}, 5, rename_failed},
        RenameCase{"directory_target_rename_fails",
                   [](auto& d) { d.write("SADA.AUX", "s"); fs::create_directory(d / "LEGEND.AUX"); },
                   {{"LEGEND.AUX", "<dir>"}, {"SADA.AUX", "s"}}, 5, rename_failed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
