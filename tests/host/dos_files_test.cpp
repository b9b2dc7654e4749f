/*
 * Checks that DosDir finds, opens, renames and deletes files by DOS rules on a file system that
 * tells upper from lower case: names match in any case, a read-only file refuses writing and
 * deletion, and a rename leaves an existing target alone. The fixture gives each test a temporary
 * directory and a DosDir on it. Files are put there and looked at afterwards by exact name through
 * the TempDir, so effects on disk are seen apart from the lookup under test. Failures are compared
 * as DOS error numbers, with 0 for success.
 */
#include "host/dos_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/test_support.hpp"

namespace fs = std::filesystem;
using host::DosDir;
namespace dos_error = host::dos_error;

namespace {

class DosFiles : public ::testing::Test {
protected:
    // Declared before dir, which is built from its path: members are initialised in this order.
    suite_test::TempDir tmp;
    DosDir dir{tmp.path()};

    // Rewinds first, so a regular file is read whole wherever the stream stood. On a fifo the
    // rewind has no effect and reading starts with the first byte fed.
    static std::string read_all(std::FILE* f) {
        std::string s;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        return s;
    }
    void make_read_only(const std::string& name) {
        // Replaces the whole mode, so no write bit is left for owner, group or others.
        fs::permissions(tmp / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
};

TEST_F(DosFiles, FindsExactNameThenAnyCase) {
    tmp.write("domain.aux", "lower");
    tmp.write("SLOJ.AUX", "upper");
    // SLOJ.AU is one letter short and SLOJ.AUXX one too long, so a match on a common prefix would
    // show here.
    struct Case {
        const char* asked;
        const char* found;  // nullptr: not found
    } cases[] = {
        {"domain.aux", "domain.aux"}, {"DOMAIN.AUX", "domain.aux"}, {"Domain.Aux", "domain.aux"},
        {"SLOJ.AUX", "SLOJ.AUX"},     {"sloj.aux", "SLOJ.AUX"},     {"SLOJ.AU", nullptr},
        {"SLOJ.AUXX", nullptr},       {"", nullptr},
    };
    for (const Case& c : cases) {
        auto p = dir.find(c.asked);
        if (c.found) {
            ASSERT_TRUE(p) << c.asked;
            EXPECT_EQ(p->filename(), c.found) << c.asked;
        } else {
            EXPECT_FALSE(p) << c.asked;
        }
    }
}

TEST_F(DosFiles, ExactNameWinsOverOtherCase) {
    // Both names exist side by side, so a search that took the first match in any case could
    // return the wrong one.
    tmp.write("params.aux", "a");
    tmp.write("PARAMS.AUX", "b");
    EXPECT_EQ(dir.find("PARAMS.AUX")->filename(), "PARAMS.AUX");
    EXPECT_EQ(dir.find("params.aux")->filename(), "params.aux");
}

TEST_F(DosFiles, OpenModesOnMissingFile) {
    EXPECT_EQ(dir.open_existing("NONE.AUX").error, dos_error::file_not_found);
    EXPECT_EQ(dir.remove("NONE.AUX"), dos_error::file_not_found);

    // The three share one signature. Each gets its own directory, so that NEW.AUX is missing every
    // time.
    for (auto open : {&DosDir::create_new, &DosDir::open_or_create, &DosDir::create_or_empty}) {
        suite_test::TempDir fresh;
        DosDir d(fresh.path());
        host::OpenResult r = (d.*open)("NEW.AUX");
        ASSERT_NE(r.file, nullptr);
        EXPECT_EQ(r.error, 0);
        // CR and LF must reach the disk as they are, with no translation of line ends.
        std::fputs("x\r\n", r.file);
        std::fclose(r.file);
        EXPECT_EQ(fresh.read("NEW.AUX"), "x\r\n");
    }
}

TEST_F(DosFiles, OpenModesOnExistingFile) {
    tmp.write("old.aux", "1234567890");

    // old.aux on disk counts as OLD.AUX, so the name is taken.
    host::OpenResult fresh = dir.create_new("OLD.AUX");
    EXPECT_EQ(fresh.file, nullptr);
    EXPECT_EQ(fresh.error, dos_error::file_exists);

    host::OpenResult keep = dir.open_or_create("OLD.AUX");
    ASSERT_NE(keep.file, nullptr);
    std::fputs("ab", keep.file);  // written from the start, the rest stays
    std::fclose(keep.file);
    EXPECT_EQ(tmp.read("old.aux"), "ab34567890");

    host::OpenResult existing = dir.open_existing("OLD.AUX");  // an input: for reading alone
    ASSERT_NE(existing.file, nullptr);
    EXPECT_EQ(read_all(existing.file), "ab34567890");
    EXPECT_EQ(std::fputc('x', existing.file), EOF);
    std::fclose(existing.file);
    EXPECT_EQ(tmp.read("old.aux"), "ab34567890");

    host::OpenResult both = dir.open_read_write("OLD.AUX");
    ASSERT_NE(both.file, nullptr);
    // Overwrites the first byte: ab34567890 becomes cb34567890, which fclose brings to the disk.
    EXPECT_EQ(std::fputc('c', both.file), 'c');
    std::fclose(both.file);
    EXPECT_EQ(tmp.read("old.aux"), "cb34567890");

    host::OpenResult emptied = dir.create_or_empty("OLD.AUX");
    ASSERT_NE(emptied.file, nullptr);
    std::fclose(emptied.file);
    EXPECT_EQ(tmp.read("old.aux"), "");
    EXPECT_FALSE(tmp.exists("OLD.AUX"));  // the file found was emptied, no second one made
}

TEST_F(DosFiles, ReadOnlyFileOpensForReadingOnly) {
    tmp.write("RO.AUX", "data");
    make_read_only("RO.AUX");
    host::OpenResult r = dir.open_existing("RO.AUX");
    ASSERT_NE(r.file, nullptr);
    EXPECT_EQ(read_all(r.file), "data");
    EXPECT_EQ(std::fputc('x', r.file), EOF);
    std::fclose(r.file);
    EXPECT_EQ(dir.open_read_write("RO.AUX").error, dos_error::access_denied);
    EXPECT_EQ(dir.open_or_create("RO.AUX").error, dos_error::access_denied);
    EXPECT_EQ(dir.create_or_empty("RO.AUX").error, dos_error::access_denied);
    // POSIX lets a file without write permission be deleted if its directory is writable, so this
    // refusal has to come from DosDir.
    EXPECT_EQ(dir.remove("RO.AUX"), dos_error::access_denied);
    // create_or_empty must refuse before it cuts the file: the contents outlive all the refused
    // calls.
    EXPECT_EQ(tmp.read("RO.AUX"), "data");
}

TEST_F(DosFiles, DirectoryIsNoFileToOpen) {
    fs::create_directory(tmp / "SUB.AUX");
    // The C library can open a directory for reading and fail only at the first read, so the
    // refusal is wanted at the open.
    EXPECT_EQ(dir.open_existing("SUB.AUX").error, dos_error::access_denied);
    EXPECT_EQ(dir.open_read_write("SUB.AUX").error, dos_error::access_denied);
    EXPECT_EQ(dir.remove("SUB.AUX"), dos_error::access_denied);
}

// A fifo that another process feeds reads to its end: opened for reading
// alone, it holds no writer of its own.
TEST_F(DosFiles, FifoReadsToTheEndOfWhatItIsFed) {
    ASSERT_EQ(mkfifo((tmp / "FED.AUX").c_str(), 0644), 0);
    pid_t feeder = fork();
    ASSERT_GE(feeder, 0);
    if (feeder == 0) {
        // Opening a fifo for writing waits for a reader, so this and open_existing below meet
        // whichever process comes first.
        int fd = open((tmp / "FED.AUX").c_str(), O_WRONLY);
        // _exit skips the clean-up that belongs to the parent, such as destructors and exit
        // handlers.
        _exit(write(fd, "fed\r\n", 5) == 5 ? 0 : 1);
    }
    host::OpenResult r = dir.open_existing("fed.aux");
    ASSERT_NE(r.file, nullptr);
    alarm(30);  // a fifo that never ends fails the test instead of stopping the suite
    EXPECT_EQ(read_all(r.file), "fed\r\n");
    alarm(0);
    std::fclose(r.file);
    int status = 0;
    waitpid(feeder, &status, 0);
    EXPECT_EQ(status, 0);
}

TEST_F(DosFiles, RemoveDeletesTheFileFound) {
    tmp.write("draga1.aux", "x");
    EXPECT_EQ(dir.remove("DRAGA1.AUX"), 0);
    EXPECT_FALSE(tmp.exists("draga1.aux"));
    EXPECT_EQ(dir.remove("DRAGA1.AUX"), dos_error::file_not_found);
}

// POSIX rename replaces an existing target silently, so the refusal is DosDir's to make.
TEST_F(DosFiles, RenameNeverReplaces) {
    tmp.write("rezul1.aux", "one");
    tmp.write("REZUL0.AUX", "zero");
    struct Case {
        const char* from;
        const char* to;
        int error;
    } cases[] = {
        {"REZUL1.AUX", "REZUL0.AUX", dos_error::access_denied},  // target exists
        {"REZUL1.AUX", "rezul0.aux", dos_error::access_denied},  // target exists in other case
        {"REZUL9.AUX", "REZUL8.AUX", dos_error::file_not_found},
        {"REZUL1.AUX", "", dos_error::access_denied},
    };
    // The refused renames run first, so the two reads after the loop show that none of them
    // touched either file.
    for (const Case& c : cases) EXPECT_EQ(dir.rename(c.from, c.to), c.error) << c.from << " " << c.to;
    EXPECT_EQ(tmp.read("rezul1.aux"), "one");
    EXPECT_EQ(tmp.read("REZUL0.AUX"), "zero");

    // The source is found in any case, while the new file takes its name as given, in capitals.
    EXPECT_EQ(dir.rename("REZUL1.AUX", "REZUL2.AUX"), 0);
    EXPECT_FALSE(tmp.exists("rezul1.aux"));
    EXPECT_EQ(tmp.read("REZUL2.AUX"), "one");
}

}  // namespace
