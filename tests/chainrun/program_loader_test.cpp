// The program loader: where a program file is looked for, what the started
// program gets, and the command processor's fixed path.
#include "host/program_loader.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "host/console_io.hpp"
#include "tests/support/test_support.hpp"

namespace {

namespace fs = std::filesystem;

struct TailCase {
    const char* tail;
    std::vector<std::string> args;
};

// Blanks and tabs both separate, and a run of them counts as one separator, so a tail of blanks
// alone gives no arguments rather than an empty one.
TEST(ProgramLoader, TailSplitAtBlanks) {
    const TailCase cases[] = {
        {"", {}}, {" ", {}}, {"-D", {"-D"}}, {"10", {"10"}}, {"  a \t b ", {"a", "b"}},
    };
    for (const TailCase& c : cases) EXPECT_EQ(host::tail_arguments(c.tail), c.args) << '"' << c.tail << '"';
}

// Parent directories are made first, so a name such as sub/PIKTA2.EXE works. The file is closed
// before its mode is set, so the script is complete on disk when something starts it. The mode is
// replaced, not added to: without the executable flag no execute bit remains.
void write_script(const fs::path& file, const std::string& body, bool executable = true) {
    fs::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fputs(("#!/bin/sh\n" + body + "\n").c_str(), f);
    std::fclose(f);
    fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

struct FindCase {
    const char* name;
    std::vector<std::string> in_dir;      // executable files in the current directory
    std::vector<std::string> beside;      // files in the driver's own directory
    std::string path;
    // Holds just the last directory and the file name, since the temporary root differs from run
    // to run; nullopt means the loader finds nothing.
    std::optional<std::string> found;     // "dir/NAME" or "own/NAME"
    // Stands last with a default so that cases without such files can leave it out of their
    // braces.
    std::vector<std::string> not_executable = {};
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class ProgramFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(ProgramFind, LooksOnlyWhereThePathPoints) {
    const FindCase& c = GetParam();
    suite_test::TempDir tmp;
    fs::path dir = tmp / "dir", own = tmp / "own", on_path = tmp / "on_path";
    fs::create_directories(dir);
    for (const std::string& f : c.in_dir) write_script(dir / f, "");
    for (const std::string& f : c.not_executable) write_script(dir / f, "", false);
    for (const std::string& f : c.beside) write_script(own / f, "");
    // A runnable ALGON6.EXE lies along PATH in every case. A loader that searched PATH would
    // return on_path/ALGON6.EXE and fail the cases that expect nothing.
    write_script(on_path / "ALGON6.EXE", "");
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    std::string saved_path = std::getenv("PATH");
    setenv("PATH", (on_path.string() + ":" + saved_path).c_str(), 1);

    host::DosDir dos(dir);
    host::ScriptedConsole console;
    // The table ties two program names to files in the driver's own directory. ALGON6.EXE is not
    // in it, so a file algon6 lying there must not be found.
    host::ProgramLoader loader(dos, console, {{"PAGELA.EXE", own / "pagela"}, {"VIDKAPTR.EXE", own / "vidkaptr"}});
    std::optional<fs::path> found = loader.find(c.path);
    // PATH is put back before the expectation, so a failing case leaves the later tests their
    // normal environment.
    setenv("PATH", saved_path.c_str(), 1);

    std::optional<std::string> shown;
    if (found) shown = found->parent_path().filename().string() + "/" + found->filename().string();
    EXPECT_EQ(shown, c.found);
}

// Dropping the extension works one way: ALGON6.EXE may find algon6, but ALGON6 does not find
// ALGON6.EXE. A backslash separates directories, and case is ignored in the match, so
// sub\pikta2.exe finds sub/PIKTA2.EXE. The result carries the name as it is on disk.
INSTANTIATE_TEST_SUITE_P(
    chainrun, ProgramFind,
    ::testing::Values(
        FindCase{"exact_name", {"ALGON6.EXE"}, {}, "ALGON6.EXE", "dir/ALGON6.EXE"},
        FindCase{"other_case", {"Algon6.exe"}, {}, "ALGON6.EXE", "dir/Algon6.exe"},
        FindCase{"without_extension", {"algon6"}, {}, "ALGON6.EXE", "dir/algon6"},
        FindCase{"no_extension_added", {"ALGON6.EXE"}, {}, "ALGON6", std::nullopt},
        FindCase{"not_along_path", {}, {}, "ALGON6.EXE", std::nullopt},
        FindCase{"not_executable", {}, {}, "ALGON6.EXE", std::nullopt, {"ALGON6.EXE"}},
        FindCase{"own_copy_when_directory_has_none", {}, {"pagela"}, "PAGELA.EXE", "own/pagela"},
        FindCase{"own_copy_any_case", {}, {"vidkaptr"}, "vidkaptr.exe", "own/vidkaptr"},
        FindCase{"directory_copy_first", {"PAGELA.EXE"}, {"pagela"}, "PAGELA.EXE", "dir/PAGELA.EXE"},
        FindCase{"nothing_else_beside", {}, {"algon6"}, "ALGON6.EXE", std::nullopt},
        FindCase{"directory_part", {"sub/PIKTA2.EXE"}, {}, "sub\\pikta2.exe", "sub/PIKTA2.EXE"},
        FindCase{"drive_names_nothing", {"ALGON6.EXE"}, {}, "C:\\ALGON6.EXE", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramLoader, ChildGetsArgumentsEnvironmentAndDirectory) {
    suite_test::TempDir tmp;
    // The script writes to a relative name, so finding shown.txt in the temporary directory
    // already proves where the child ran.
    write_script(tmp / "SHOW.EXE", "echo \"$# [$1] $LOADER_MARK $(pwd)\" > shown.txt");
    setenv("LOADER_MARK", "inherited", 1);
    host::DosDir dir(tmp.path());
    host::ScriptedConsole console;
    // The blanks around -D must vanish: the script prints the argument count, 1, and brackets the
    // first argument so that a stray blank would show. The output is read right after this call,
    // so run must not return before the child ends.
    host::ProgramLoader(dir, console).run("SHOW.EXE", " -D ");
    unsetenv("LOADER_MARK");
    // The path is made canonical so that symbolic links above the temporary directory are resolved
    // before it is compared with the output of pwd.
    EXPECT_EQ(tmp.read("shown.txt"), "1 [-D] inherited " + fs::canonical(tmp.path()).string() + "\n");
}

// The interpreter's messages go to the loader's console.
TEST(ProgramLoader, CommandProcessorPathRunsTheHostInterpreter) {
    suite_test::TempDir tmp;
    tmp.write("ZATOM.AUX", "z");
    host::DosDir dir(tmp.path());
    host::ScriptedConsole console;
    host::ProgramLoader loader(dir, console);
    loader.run("C:\\COMMAND.COM", "/C REN ZATOM.AUX ZATON.AUX");
    EXPECT_FALSE(tmp.exists("ZATOM.AUX"));
    EXPECT_EQ(tmp.read("ZATON.AUX"), "z");
    EXPECT_EQ(console.out, "");
    // The same command now fails on both counts, with its source gone and its target present. The
    // console was empty after the successful rename, so the message is the whole output.
    loader.run("C:\\COMMAND.COM", "/C REN ZATOM.AUX ZATON.AUX");
    EXPECT_EQ(console.out, "Duplicate file name or file not found\r\n");
}

}  // namespace
