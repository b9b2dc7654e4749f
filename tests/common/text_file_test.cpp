// Text files: the open modes, line ends, reads across lines, close and delete,
// the blank-name prompt and the stops of untested failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/runtime_stop.hpp"
#include "common/text_file.hpp"
#include "tests/support/in_process.hpp"

namespace {

using rec::OpenMode;
using rec::Runtime;
using rec::TextFile;

// A program body run in-process on a fresh temporary directory.
struct Harness {
    // The platform is built on the path of tmp, which works because members are initialised in the
    // order they are declared, not the order written here.
    explicit Harness(std::string input = {}, std::vector<std::string> args = {})
        : platform(tmp.path(), std::move(args), std::move(input)) {}
    int run(const rec::ProgramMain& body) { return platform.run(body); }

    // Must stay ahead of platform: it has to exist before the path is taken, and it is destroyed
    // last, after the platform that uses the directory.
    suite_test::TempDir tmp;
    suite_test::InProcess platform;
    // An alias into platform, so it has to be declared after it.
    host::ScriptedConsole& io = platform.io;
};

// The first run checks the bytes written, the second reads a file with mixed line ends. Eleven
// reals under a ten-field layout make two lines, and the next write starts on a line of its own.
TEST(CommonTextFile, WritesCrLfAndReadsLfOrCrLf) {
    Harness h;
    h.run([](Runtime& rt) {
        auto f = TextFile::open(rt, "OUT.AUX", OpenMode::create_new);
        f->write("(10E10.4)", rec::Values().add(std::vector<float>(11, 1.0f)));
        f->write("(I3)", {int32_t{7}});
        f->close();
        return 0;
    });
    std::string ten;
    for (int k = 0; k < 10; ++k) ten += " .1000E+01";
    EXPECT_EQ(h.tmp.read("OUT.AUX"), ten + "\r\n .1000E+01\r\n  7\r\n");

    h.tmp.write("IN.AUX", "1 2\n3 4\r\nskipped\r\n5,6");
    // Filled inside the body and compared after the run, so the check also fails if the body stops
    // early.
    std::vector<int32_t> got;
    h.run([&](Runtime& rt) {
        auto f = TextFile::open(rt, "IN.AUX", OpenMode::open_existing);
        int32_t a = 0, b = 0, c = 0;
        f->read_free({&a, &b, &c});  // takes 1 2 3 and skips the 4
        got = {a, b, c};
        f->read_free({});            // no variables: one line read and ignored
        f->read_free({&a, &b});      // a last line without a line end is a line
        got.insert(got.end(), {a, b});
        // With end_branch the end of the file comes back as a status. The same read without a
        // branch would stop the program with F6501.
        EXPECT_EQ(f->read_free({&a}, rec::end_branch), rec::Status::end);
        return 0;
    });
    EXPECT_EQ(got, (std::vector<int32_t>{1, 2, 3, 5, 6}));
}

// Three reads, each with more targets than one line supplies. The layout then starts again at its
// first item on the following line, and what is left of the old line is not used.
TEST(CommonTextFile, FixedReadsRestartTheLayoutOnTheNextLine) {
    Harness h;
    std::string ten_fields;
    // Six blanks and four digits fill one ten-column field. There is no decimal point in it, so
    // E10.4 takes the last four digits as decimals and 1001 reads as 0.1001.
    for (int k = 1; k <= 10; ++k) ten_fields += "      " + std::to_string(1000 + k);
    h.tmp.write("MASK.AUX", std::string(60, '1') + "\r\n" + "23\r\n" + "   1.5   2.5\r\n   3.5\r\n" +
                                ten_fields + "\r\n .1234E+02 .2000E+01\r\n");
    h.run([](Runtime& rt) {
        auto f = TextFile::open(rt, "MASK.AUX", OpenMode::open_existing);
        // Starting at -1 tells a target that was never stored from one that read a blank field as
        // 0.
        std::vector<int32_t> digits(82, -1);
        EXPECT_EQ(f->read("(80I1)", rec::Targets().add(digits)), rec::Status::ok);
        for (int k = 0; k < 60; ++k) EXPECT_EQ(digits[k], 1) << k;
        for (int k = 60; k < 80; ++k) EXPECT_EQ(digits[k], 0) << k;  // short line: blanks
        EXPECT_EQ(digits[80], 2);
        EXPECT_EQ(digits[81], 3);
        float x[3] = {};
        EXPECT_EQ(f->read("(2F6.1)", rec::Targets().add(std::span<float>(x))), rec::Status::ok);
        EXPECT_EQ(x[0], 1.5f);
        EXPECT_EQ(x[1], 2.5f);
        EXPECT_EQ(x[2], 3.5f);
        std::vector<float> twelve(12, -1.0f);  // ten fields from each line, decimals implied
        EXPECT_EQ(f->read("(10E10.4)", rec::Targets().add(twelve)), rec::Status::ok);
        EXPECT_EQ(twelve[0], 0.1001f);
        EXPECT_EQ(twelve[9], 0.101f);
        // A point written in the field overrides the implied decimals: .1234E+02 reads as 12.34.
        EXPECT_EQ(twelve[10], 12.34f);
        EXPECT_EQ(twelve[11], 2.0f);
        return 0;
    });
}

// Lines ending in CR CR LF, and a CR inside a line: the CR ends the field it
// stands in, free format and fixed fields alike.
TEST(CommonTextFile, ACrEndsTheFieldItStandsIn) {
    Harness h;
    h.tmp.write("CR.AUX", "1 2\r\r\n3\r4 5\r\n 1\r234 56\r\r\n  7.5\r\r\n");
    h.run([](Runtime& rt) {
        auto f = TextFile::open(rt, "CR.AUX", OpenMode::open_existing);
        int32_t free[5] = {-1, -1, -1, -1, -1};
        EXPECT_EQ(f->read_free(rec::Targets().add(std::span<int32_t>(free, 2))), rec::Status::ok);
        // The CR separates 3 from 4 here. If it swallowed the 4, the read would go on to the next
        // line for its third value and store 3, 5, 1.
        EXPECT_EQ(f->read_free(rec::Targets().add(std::span<int32_t>(free + 2, 3))), rec::Status::ok);
        EXPECT_EQ(std::vector<int32_t>(free, free + 5), (std::vector<int32_t>{1, 2, 3, 4, 5}));
        int32_t fixed[3] = {-1, -1, -1};  // the fields after the CR read as blank
        // The CR stands in the third column, so the first field reads 1. The next two fields hold
        // 234 and 56, yet must come back as 0.
        EXPECT_EQ(f->read("(3I3)", rec::Targets().add(std::span<int32_t>(fixed))), rec::Status::ok);
        EXPECT_EQ(std::vector<int32_t>(fixed, fixed + 3), (std::vector<int32_t>{1, 0, 0}));
        float x = -1.0f;
        EXPECT_EQ(f->read("(F7.2)", {&x}), rec::Status::ok);
        EXPECT_EQ(x, 7.5f);
        return 0;
    });
}

// A failed open with err_branch yields a null pointer in place of a stop. Names match regardless
// of case, so old.aux finds OLD.AUX.
TEST(CommonTextFile, OpenModes) {
    Harness h;
    h.tmp.write("OLD.AUX", "abcdefghij\r\n");
    h.run([&](Runtime& rt) {
        EXPECT_EQ(TextFile::open(rt, "OLD.AUX", OpenMode::create_new, rec::err_branch), nullptr);
        EXPECT_EQ(TextFile::open(rt, "NONE.AUX", OpenMode::open_existing, rec::err_branch), nullptr);
        EXPECT_TRUE(rec::file_exists(rt, "OLD.AUX"));
        EXPECT_TRUE(rec::file_exists(rt, "old.aux"));
        EXPECT_FALSE(rec::file_exists(rt, "NONE.AUX"));
        auto f = TextFile::open(rt, "OLD.AUX", OpenMode::open_or_create);
        f->write("(A)", {std::string_view("xy")});
        f->close();
        auto g = TextFile::open(rt, "NEW.AUX", OpenMode::open_or_create);
        g->close();
        // The trailing blank is dropped from the name, but its case is kept as given. Deleting
        // through this handle must remove the file stored as OLD.AUX.
        auto d = TextFile::open(rt, "old.aux ", OpenMode::open_existing);
        EXPECT_EQ(d->name(), "old.aux");
        d->close_delete();
        return 0;
    });
    EXPECT_FALSE(h.tmp.exists("OLD.AUX"));
    EXPECT_EQ(h.tmp.read("NEW.AUX"), "");
}

TEST(CommonTextFile, OpenOrCreateWritesOverFromTheStart) {
    Harness h;
    h.tmp.write("PARAMS.AUX", "abcdefghij\r\n");
    h.run([](Runtime& rt) {
        TextFile::open(rt, "PARAMS.AUX", OpenMode::open_or_create)->write("(A)", {std::string_view("xy")});
        return 0;
    });
    // Opening an existing file does not shorten it. The record xy with its CR LF replaces the four
    // bytes abcd, and the rest of the old content stays behind it.
    EXPECT_EQ(h.tmp.read("PARAMS.AUX"), "xy\r\nefghij\r\n");
}

struct StopCase {
    const char* what;
    rec::ProgramMain body;
    std::string err;
};

// No branch is passed in these calls, so each failure must end the program with its own message.
TEST(CommonTextFile, UntestedFailuresStopWithTheirMessages) {
    auto open_new = [](Runtime& rt) { TextFile::open(rt, "SLOJ.AUX", OpenMode::create_new); return 0; };
    auto open_old = [](Runtime& rt) { TextFile::open(rt, "ABSENT.AUX", OpenMode::open_existing); return 0; };
    // The file holds a single value. The second target sends the read on to another line, which is
    // where the end is met.
    auto past_end = [](Runtime& rt) {
        int32_t i;
        TextFile::open(rt, "SLOJ.AUX", OpenMode::open_existing)->read_free({&i, &i});
        return 0;
    };
    auto bad_real = [](Runtime& rt) {
        float x;
        TextFile::open(rt, "BAD.AUX", OpenMode::open_existing)->read("(E10.4)", {&x});
        return 0;
    };
    // A read from a string has no file to name, so the message says internal.
    auto bad_text = [](Runtime&) {
        int32_t i;
        rec::read_text("x", "(I1)", {&i});
        return 0;
    };
    const StopCase cases[] = {
        {"create new over an existing file", open_new, "\r\nrun-time error F6415: OPEN(SLOJ.AUX)\r\n\r\n"},
        {"open a missing file", open_old, "\r\nrun-time error F6416: OPEN(ABSENT.AUX)\r\n\r\n"},
        {"read past the end", past_end, "\r\nrun-time error F6501: READ(SLOJ.AUX)\r\n\r\n"},
        {"unreadable real", bad_real, "\r\nrun-time error F6103: READ(BAD.AUX)\r\n\r\n"},
        {"unreadable integer in a text", bad_text, "\r\nrun-time error F6101: READ(internal)\r\n\r\n"},
    };
    for (const StopCase& c : cases) {
        // A fresh directory and console for each row keep the output of one stop out of the next
        // comparison.
        Harness h;
        h.tmp.write("SLOJ.AUX", "1\r\n");
        h.tmp.write("BAD.AUX", "  1.2x\r\n");
        // The second write shows whether the stop really left the body: if it returned, its text
        // would appear in the output and the exit code would be 0.
        int code = h.run([&](Runtime& rt) {
            rt.con.write("(\" line\")");
            c.body(rt);
            rt.con.write("(\" not reached\")");
            return 0;
        });
        EXPECT_EQ(code, 1) << c.what;
        EXPECT_EQ(h.io.out, "line\r\n") << c.what;  // the pending line end is sent
        EXPECT_EQ(h.io.err, c.err) << c.what;
    }
}

// The name exists, but as a directory, so the stop must be F6414 and not the F6416 of a missing
// file.
TEST(CommonTextFile, AccessRefusedStopsWith6414) {
    Harness h;
    std::filesystem::create_directory(h.tmp / "DIR.AUX");
    int code = h.run([](Runtime& rt) { TextFile::open(rt, "DIR.AUX", OpenMode::open_existing); return 0; });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(h.io.err, "\r\nrun-time error F6414: OPEN(DIR.AUX)\r\n\r\n");
}

TEST(CommonTextFile, BlankNameTakesAnArgumentThenAsks) {
    {
        // Each blank name uses up one program argument, even when the open fails. DATA1.TXT is not
        // there, so the first call returns null, and the second goes on to DATA2.TXT.
        Harness h({}, {"DATA1.TXT", "DATA2.TXT"});
        h.tmp.write("DATA2.TXT", "");
        h.run([](Runtime& rt) {
            EXPECT_EQ(TextFile::open(rt, "    ", OpenMode::open_existing, rec::err_branch), nullptr);
            EXPECT_EQ(TextFile::open(rt, "", OpenMode::open_existing)->name(), "DATA2.TXT");
            return 0;
        });
        EXPECT_EQ(h.io.out, "");
    }
    // An empty line and a line of blanks are both refused as names, so the prompt appears three
    // times before my.dat is taken.
    Harness h("\n   \nmy.dat\n");
    h.tmp.write("my.dat", "");
    h.run([](Runtime& rt) {
        rt.con.write("(\" before\")");
        // The last argument is the unit number shown in the prompt.
        EXPECT_EQ(TextFile::open(rt, " ", OpenMode::open_existing, rec::no_branch, 12)->name(), "my.dat");
        return 0;
    });
    // The line end still pending after the first write is sent before the prompt, and the
    // explanation is printed once while the unit question repeats.
    EXPECT_EQ(h.io.out,
              "before\r\nFile name missing or blank - please enter file name\r\nUNIT 12? UNIT 12? UNIT 12? ");
}

}  // namespace
