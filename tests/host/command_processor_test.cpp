/*
 * Runs DOS command lines in temporary directories and judges them by the files left behind and the
 * text on a scripted console. Built-in commands, with or without /C, change the files themselves
 * and report failures on that console; other lines start a program, found in the directory or
 * along PATH. Recording programs log their arguments, so a log shows both that a program ran and
 * what it was given. Loops over programs take new directories for each row, so that one row's log
 * cannot pass for another's.
 */
#include "host/command_processor.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/dos_files.hpp"
#include "tests/support/test_support.hpp"

namespace fs = std::filesystem;

namespace {

// A directory put in front of PATH for the life of the object.
class PathPrefix {
public:
    // The old PATH is read while the argument is built, before env_ exists. With no PATH set the
    // colon is left out too, since an empty entry would stand for the current directory.
    explicit PathPrefix(const fs::path& dir)
        : env_("PATH", dir.string() + (std::getenv("PATH") ? std::string(":") + std::getenv("PATH") : "")) {}

private:
    suite_test::ScopedEnv env_;
};

class CommandProcessor : public ::testing::Test {
protected:
    suite_test::TempDir tmp;
    // Initialised from tmp, so it has to be declared after it.
    host::DosDir dir{tmp.path()};

    // Gathers the output of every run in a test; clear out between runs to check one line alone.
    host::ScriptedConsole console;

    void run(const std::string& line) { host::run_command_line(dir, line, console); }
    std::string log() { return tmp.exists("log.txt") ? tmp.read("log.txt") : ""; }
};

TEST_F(CommandProcessor, DeletesNamedFiles) {
    tmp.write("draga1.aux", "1");
    tmp.write("DRAGA2.AUX", "2");
    tmp.write("KEEP.AUX", "k");
    run("DEL DRAGA1.AUX  ");
    // A missing name does not stop the command: DRAGA2.AUX is deleted and only NONE.AUX is
    // reported.
    run("erase draga2.aux NONE.AUX");
    EXPECT_FALSE(tmp.exists("draga1.aux"));
    EXPECT_FALSE(tmp.exists("DRAGA2.AUX"));
    EXPECT_TRUE(tmp.exists("KEEP.AUX"));
    EXPECT_EQ(console.out, "File not found\r\n");  // for NONE.AUX
}

TEST_F(CommandProcessor, RenamesWithoutReplacing) {
    tmp.write("zatom.aux", "m");
    run("/C REN ZATOM.AUX ZATON.AUX");
    EXPECT_FALSE(tmp.exists("zatom.aux"));
    EXPECT_EQ(tmp.read("ZATON.AUX"), "m");

    tmp.write("REZUL1.AUX", "1");
    tmp.write("REZUL0.AUX", "0");
    // The different contents show that neither file was replaced, which their existence alone
    // would not.
    run("/c rename rezul1.aux REZUL0.AUX");
    EXPECT_EQ(tmp.read("REZUL1.AUX"), "1");
    EXPECT_EQ(tmp.read("REZUL0.AUX"), "0");
    run("REN REZUL1.AUX");  // no new name: nothing happens
    EXPECT_TRUE(tmp.exists("REZUL1.AUX"));
}

// What the built-in commands say when they fail, as COMMAND.COM says it.
TEST_F(CommandProcessor, FailingBuiltInCommandsSaySo) {
    const std::string not_found = "File not found\r\n";
    const std::string rename_failed = "Duplicate file name or file not found\r\n";
    const std::string denied = "Access denied\r\n";
    const std::string parameters = "Invalid number of parameters\r\n";
    struct Case {
        const char* line;
        std::string said;
    } cases[] = {
        {"DEL NONE.AUX", not_found},
        {"ERASE LOCKED.AUX", denied},
        {"DEL", parameters},
        {"DEL HERE.AUX", ""},
        {"/C REN ZATOM.AUX ZATON.AUX", rename_failed},
        {"REN HERE2.AUX TAKEN.AUX", rename_failed},
        {"RENAME HERE2.AUX", parameters},
        {"REN A B C", parameters},
        {"REN HERE2.AUX NEW.AUX", ""},
    };
    for (const Case& c : cases) {
        // Written anew for each row, because a row may delete or rename them.
        tmp.write("HERE.AUX", "h");
        tmp.write("HERE2.AUX", "h");
        tmp.write("TAKEN.AUX", "t");
        tmp.write("LOCKED.AUX", "l");
        // POSIX lets a file be deleted by write permission on its directory, whatever the file's
        // own mode. "Access denied" therefore shows that ERASE heeds the read-only mode of the
        // file itself.
        fs::permissions(tmp / "LOCKED.AUX", fs::perms::owner_read);
        console.out.clear();
        run(c.line);
        EXPECT_EQ(console.out, c.said) << c.line;
        // Made writable again so that the next row can write the file anew.
        fs::permissions(tmp / "LOCKED.AUX", fs::perms::owner_all);
        if (tmp.exists("NEW.AUX")) fs::remove(tmp / "NEW.AUX");
    }
}

// The lines the built-in commands take, in any case and after /C; any other
// would start a program.
TEST(CommandProcessorBuiltIns, KnownByTheFirstWord) {
    for (const char* line : {"DEL X", "erase x", "/C REN A B", "/c Rename a", "  del"})
        EXPECT_TRUE(host::is_built_in_command(line)) << line;
    // The whole first word has to match: DELETE and REN.EXE are not commands, and "/C" alone
    // leaves no word at all.
    for (const char* line : {"KVZ.EXE 1", "DELETE X", "REN.EXE A B", "X DEL", "/C", ""})
        EXPECT_FALSE(host::is_built_in_command(line)) << line;
}

// Neither the case nor the extension of the file has to match the command: "kvz" serves KVZ.EXE,
// and Kvz.Com serves KVZ. Runs of blanks separate arguments only once, so "KVZ   a  b" logs "a b".
TEST_F(CommandProcessor, RunsProgramsByDosName) {
    struct Case {
        const char* file;
        const char* command;
        const char* args_logged;
    } cases[] = {
        {"KVZ.EXE", "KVZ.EXE 1", "1\n"},
        {"kvz", "KVZ.EXE 0", "0\n"},
        {"kvz.exe", "kvz 1", "1\n"},
        {"Kvz.Com", "KVZ   a  b", "a b\n"},
        {"KVZ.EXE", "/C KVZ.EXE", "\n"},
    };
    for (const Case& c : cases) {
        suite_test::TempDir here;
        suite_test::write_recording_program(here.path(), c.file, "log.txt");
        host::run_command_line(host::DosDir(here.path()), c.command, console);
        ASSERT_TRUE(here.exists("log.txt")) << c.file << " for " << c.command;
        EXPECT_EQ(here.read("log.txt"), c.args_logged) << c.file << " for " << c.command;
    }
}

TEST_F(CommandProcessor, FindsProgramsAlongPathAsTypedOrInOneCase) {
    struct Case {
        const char* file;
        const char* command;
        bool found;
    } cases[] = {
        {"kvz", "KVZ.EXE 1", true},      {"KVZ.EXE", "kvz 1", true}, {"kvz.com", "Kvz 1", true},
        {"Kvz.EXE", "Kvz 1", true},      {"KVZ", "kvz.exe 1", true},
        {"Kvz.Exe", "KVZ.EXE 1", false},  // a mixed spelling along PATH is not looked for
    };
    for (const Case& c : cases) {
        suite_test::TempDir bin, here;
        // The log gets a full path because the program lies in bin but runs in here.
        suite_test::write_recording_program(bin.path(), c.file, (here / "log.txt").string());
        // Declared after bin, so it is destroyed first and PATH is put back before that directory
        // goes.
        PathPrefix path(bin.path());
        host::run_command_line(host::DosDir(here.path()), c.command, console);
        EXPECT_EQ(here.exists("log.txt") ? here.read("log.txt") : "", c.found ? "1\n" : "")
            << c.file << " for " << c.command;
    }
}

TEST_F(CommandProcessor, ProgramRunsInTheDirectoryAndIsWaitedFor) {
    // The sleep leaves a gap in which a run that did not wait would return before here.txt exists.
    tmp.write("WHERE.EXE", "#!/bin/sh\nsleep 0.2\npwd > here.txt\n");
    fs::permissions(tmp / "WHERE.EXE", fs::perms::owner_all);
    run("where");
    ASSERT_TRUE(tmp.exists("here.txt"));  // written before the run returned
    // The line feed that pwd ends with is cut off. The expected path is canonical because the
    // temporary path may pass through symbolic links that the shell reports resolved.
    EXPECT_EQ(fs::path(tmp.read("here.txt").substr(0, tmp.read("here.txt").size() - 1)),
              fs::canonical(tmp.path()));
}

TEST_F(CommandProcessor, WhatCannotRunIsPassedOverSilently) {
    tmp.write("KVZ.TXT", "not a program");
    tmp.write("PLAIN.EXE", "#!/bin/sh\necho ran >> log.txt\n");  // not executable
    // Catches what a shell or child process would print past the scripted console, which is
    // checked separately.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (const char* line : {"NOSUCH.EXE 1", "KVZ 1", "KVZ.TXT", "PLAIN 1", "", "   ", "/C"}) run(line);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(console.out, "");
    EXPECT_EQ(log(), "");
}

}  // namespace
