// The built chainrun in a temporary directory with fake sibling programs:
// shell scripts that log their start and arguments to one log and create or
// delete flag files to steer the chain.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "tests/pagela/fixtures.hpp"
#include "tests/support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The shell lines of the fake programs spell this name out themselves, so a change here must be
// made there too. They write it relative to their working directory.
const char* const log_name = "chain.log";
// Each name ends in a four-character extension, which file_name_of relies on when it cuts it off.
const std::vector<std::string> sibling_names = {
    "ALGON6.EXE", "PAGELA.EXE", "RUXA5.EXE",  "KOVLIS.EXE", "ALGONP.EXE", "PIKTA2.EXE",
    "ALGONB.EXE", "VIDKAPTR.EXE", "PIKTA3.EXE", "ALGON1.EXE", "ALGOPL.EXE", "ZENTPL.EXE"};

// What a fake program may do after logging itself: list the chain files it
// finds, show the current result set, create flag files.
const std::string sees = "echo \"  sees $(LC_ALL=C ls *.AUX 2>/dev/null | tr '\\n' ' ' | sed 's/ $//')\" >> chain.log";
// The set in use is always called REZUL0.AUX, so only its contents tell which queued file was
// renamed to it: "set 3" means that it came from REZUL3.AUX. The two leading spaces set such lines
// apart from program names in the log.
const std::string shows_set = "echo \"  set $(cat REZUL0.AUX)\" >> chain.log";

// KEY is echoed as typed, so "y" and "Y" give different expected output although both mean yes.
std::string question(const std::string& key) {
    return " \r\nDo you wish to check mass balance? (Y/N): " + key + "\r\n \r\n \r\n";
}
// No line end follows: a run that ends normally after Enter stops its output right here, and a
// break puts "^C" on the same line.
const std::string enter_prompt = "           Press ENTER to continue.";
// The same question with "^C" in place of the key and without the blank lines after it. Both the
// end of input and a real SIGINT must show exactly this.
const std::string no_answer = " \r\nDo you wish to check mass balance? (Y/N): ^C\r\n";

enum class Naming { dos, lower_without_extension };

// Rows are filled by position and leave out trailing members that keep their defaults, so a new
// member belongs at the end, with a default.
struct ChainCase {
    const char* name;
    Files files;                               // present at the start
    // Keyed by the DOS name even when the script is stored under a lower-case name. A sibling
    // without an entry only logs its start.
    std::map<std::string, std::string> acts;   // shell lines a sibling runs after logging
    std::string input;
    // Lines logged by the acts stand here too, each right after the program that ran it, so a row
    // also fixes which flag files existed at that moment.
    std::vector<std::string> started;          // the log: programs with their arguments
    Files files_after;
    // Holds chainrun's own console only, since the acts send their text to the log and not to
    // standard output.
    std::string out;
    int exit_code = 0;
    std::string err = {};
    // Such a file counts as absent but still occupies its name. With REZUL0.AUX read-only and
    // REZUL1.AUX queued, the rename to REZUL0.AUX fails, the "Duplicate file name" line is shown,
    // and the driver ends with code 0 before ALGONP starts, both files unchanged.
    std::set<std::string> read_only = {};
    bool siblings_present = true;
    Naming naming = Naming::dos;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// For example, "ALGON6.EXE" becomes "algon6". The cast to unsigned char is needed because tolower
// is undefined for negative values other than EOF.
std::string file_name_of(const std::string& dos_name, Naming naming) {
    if (naming == Naming::dos) return dos_name;
    std::string s = dos_name.substr(0, dos_name.size() - 4);
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// A script that logs its DOS name and each argument in brackets, then acts.
void write_sibling(const suite_test::TempDir& dir, const std::string& dos_name, const std::string& file_name,
                   const std::string& act) {
    // The name is printed without a line end so that the arguments join it, as in "PAGELA.EXE
    // [10]"; the brackets keep an empty argument or one with spaces recognizable. The DOS name is
    // logged whatever the file is called, so expected logs do not depend on the naming. The act
    // comes last, which puts its own log lines below the finished start line.
    dir.write(file_name, "#!/bin/sh\nprintf '%s' '" + dos_name + "' >> chain.log\n"
                         "for a in \"$@\"; do printf ' [%s]' \"$a\" >> chain.log; done\n"
                         "echo >> chain.log\n" + act + "\n");
    fs::permissions(dir / file_name, fs::perms::owner_all);
}

// If no fake program ran there is no log, the stream fails to open and the result is empty, which
// is what the row without siblings expects.
std::vector<std::string> log_lines(const suite_test::TempDir& dir) {
    std::vector<std::string> lines;
    std::ifstream f(dir / log_name);
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
}

// The files left in DIR, the sibling programs and the log left out.
Files chain_files(const suite_test::TempDir& dir, const std::set<std::string>& programs) {
    // PROGRAMS must hold the names as stored on disk, not the DOS names, or lower-case scripts
    // would be taken for chain files. A stray file left by the driver stays in the result and
    // fails the comparison.
    Files files;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name != log_name && !programs.count(name)) files[name] = dir.read(name);
    }
    return files;
}

class ChainRun : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainRun, StartsDeletesRenamesAndShows) {
    const ChainCase& c = GetParam();
    suite_test::TempDir dir;
    for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
    // Comes after the writing, because a file that is already read-only could not be filled. The
    // name must be among the row's files: permissions throws for a missing one.
    for (const std::string& name : c.read_only) fs::permissions(dir / name, fs::perms::owner_read);
    std::set<std::string> programs;
    if (c.siblings_present)
        for (const std::string& dos_name : sibling_names) {
            std::string file = file_name_of(dos_name, c.naming);
            // A lookup with find, since the row is const and operator[] would insert a missing
            // key.
            auto act = c.acts.find(dos_name);
            write_sibling(dir, dos_name, file, act == c.acts.end() ? "" : act->second);
            programs.insert(file);
        }

    suite_test::RunResult r = suite_test::run(dir.path(), "chainrun", {}, c.input);

    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(log_lines(dir), c.started);
    EXPECT_EQ(chain_files(dir, programs), c.files_after);
}

// The order of one full drawing pass, in which VIDKAPTR runs twice, the second time with -D. Rows
// that have neither CRTEZB.AUX nor TOCKE.AUX at this point expect only PIKTA2, ALGONB and ALGOPL.
const std::vector<std::string> drawing_with_grab = {
    "PIKTA2.EXE", "ALGONB.EXE", "VIDKAPTR.EXE", "PIKTA3.EXE", "VIDKAPTR.EXE [-D]", "ALGON1.EXE [4]", "ALGOPL.EXE"};

// Keeps the order of the parts, which is the order of the log, so a row can be put together pass
// by pass.
std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// What the log starts with when ZATON.AUX and INFORM.AUX are both there after ALGON6 has run.
// Without INFORM.AUX the chain ends after ALGON6, before the question.
const std::vector<std::string> set_up = {"ALGON6.EXE", "PAGELA.EXE [10]"};

// In the row with REZUL1 and REZUL3 queued, REZUL1 becomes REZUL0 and ALGONP logs "set 1"; PIKTA2
// creates IZVOZ.AUX, which is gone when ALGONB lists the files; ALGOPL leaves MOSAIC.AUX but no
// POLUPO.AUX, so ZENTPL is not started. The second pass does the same with "set 3", and with
// nothing queued the driver ends, REZUL0 deleted. The last row sends SIGINT to the driver from
// inside ALGON6, and the chain must go on to its question.
INSTANTIATE_TEST_SUITE_P(
    chainrun, ChainRun,
    ::testing::Values(
        ChainCase{"zaton_absent_zatom_renamed_no_inform_ends_after_algon6",
                  {{"ZATOM.AUX", "m"}, {"CRTEZ.AUX", "c"}}, {}, "y\n",
                  {"ALGON6.EXE"}, {{"ZATON.AUX", "m"}, {"CRTEZ.AUX", "c"}}, ""},
        ChainCase{"zatom_absent_the_command_processor_says_so", {}, {}, "", {"ALGON6.EXE"}, {},
                  "Duplicate file name or file not found\r\n"},
        ChainCase{"novi_replaces_domain",
                  {{"ZATON.AUX", ""}, {"DOMAIN.AUX", "old"}}, {{"ALGON6.EXE", "echo new > NOVI.AUX"}}, "",
                  {"ALGON6.EXE"}, {{"ZATON.AUX", ""}, {"DOMAIN.AUX", "new\n"}}, ""},
        ChainCase{"other_keys_ignored_and_not_shown_N_skips_mass_balance",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", "c"}, {"SADA.AUX", "s"}, {"LEGEND.AUX", "l"}},
                  {}, "x1 \x1b\x03q\rN",
                  set_up,
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", "c"}, {"SADA.AUX", "s"}, {"LEGEND.AUX", "l"}},
                  question("N")},
        ChainCase{"mass_balance_renames_legend_for_ruxa5_then_waits_for_enter",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", "c"}, {"SADA.AUX", "sada\n"}, {"LEGEND.AUX", "old"}},
                  {{"RUXA5.EXE", sees + "; cat LEGEND.AUX >> chain.log"}}, "ky typed line\n",
                  join({set_up, {"RUXA5.EXE", "  sees INFORM.AUX LEGEND.AUX ZATON.AUX", "sada", "KOVLIS.EXE"}}),
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}}, question("y") + enter_prompt},
        ChainCase{"end_of_input_at_the_question_is_ctrl_break",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", "c"}, {"REZUL0.AUX", "0"}}, {}, "ab",
                  set_up, {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", "c"}, {"REZUL0.AUX", "0"}},
                  no_answer, 255},
        ChainCase{"end_of_input_at_the_enter_line_is_ctrl_break",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", "c"}, {"SADA.AUX", "s"}, {"REZUL0.AUX", "0"}},
                  {}, "Y",
                  join({set_up, {"RUXA5.EXE"}}), {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"REZUL0.AUX", "0"}},
                  question("Y") + enter_prompt + "^C\r\n", 255},
        ChainCase{"no_current_set_and_none_queued_ends_in_the_first_iteration",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", "c"}, {"TOCKE.AUX", "t"}}, {}, "n",
                  set_up, {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", "c"}, {"TOCKE.AUX", "t"}},
                  question("n")},
        ChainCase{"crtezb_stops_an_iteration_but_not_the_first_pass",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"REZUL0.AUX", "0"}, {"REZUL2.AUX", "2"},
                   {"DOPUN2.AUX", ""}, {"TOCKE.AUX", ""}, {"CRTEZB.AUX", ""}},
                  {{"ALGONP.EXE", sees + "; " + shows_set + "; touch CRTEZ.AUX CRTEZB.AUX"}}, "n",
                  join({set_up,
                        {"ALGONP.EXE", "  sees INFORM.AUX REZUL0.AUX REZUL2.AUX TOCKE.AUX ZATON.AUX", "  set 0"},
                        drawing_with_grab,
                        {"ALGONP.EXE", "  sees INFORM.AUX REZUL0.AUX ZATON.AUX", "  set 2"}}),
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", ""}, {"CRTEZB.AUX", ""}}, question("n")},
        ChainCase{"queued_sets_taken_first_to_last_izvoz_deleted_zentpl_needs_both",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"REZUL3.AUX", "3"}, {"REZUL1.AUX", "1"}},
                  {{"ALGONP.EXE", shows_set + "; touch CRTEZ.AUX"},
                   {"PIKTA2.EXE", "touch IZVOZ.AUX"},
                   {"ALGONB.EXE", sees},
                   {"ALGOPL.EXE", "touch MOSAIC.AUX"}},
                  "n",
                  join({set_up,
                        {"ALGONP.EXE", "  set 1", "PIKTA2.EXE", "ALGONB.EXE",
                         "  sees CRTEZ.AUX INFORM.AUX REZUL0.AUX REZUL3.AUX ZATON.AUX", "ALGOPL.EXE"},
                        {"ALGONP.EXE", "  set 3", "PIKTA2.EXE", "ALGONB.EXE",
                         "  sees CRTEZ.AUX INFORM.AUX MOSAIC.AUX REZUL0.AUX ZATON.AUX", "ALGOPL.EXE"}}),
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", ""}, {"MOSAIC.AUX", ""}}, question("n")},
        ChainCase{"iteration_without_crtez_ends_the_driver_with_sets_still_queued",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"REZUL1.AUX", "1"}, {"REZUL2.AUX", "2"}},
                  {{"ALGONP.EXE", shows_set}}, "n",
                  join({set_up, {"ALGONP.EXE", "  set 1"}}),
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"REZUL0.AUX", "1"}, {"REZUL2.AUX", "2"}}, question("n")},
        ChainCase{"zentpl_runs_when_algopl_leaves_mosaic_and_polupo",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"REZUL0.AUX", ""}, {"MOSAIC.AUX", ""}, {"POLUPO.AUX", ""}},
                  {{"ALGONP.EXE", "touch CRTEZ.AUX"}, {"ALGOPL.EXE", sees + "; touch MOSAIC.AUX POLUPO.AUX"}}, "y\n",
                  join({set_up, {"RUXA5.EXE", "KOVLIS.EXE", "ALGONP.EXE", "PIKTA2.EXE", "ALGONB.EXE", "ALGOPL.EXE",
                                 "  sees CRTEZ.AUX INFORM.AUX REZUL0.AUX ZATON.AUX", "ZENTPL.EXE"}}),
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", ""}, {"MOSAIC.AUX", ""}, {"POLUPO.AUX", ""}},
                  question("y") + enter_prompt},
        ChainCase{"missing_siblings_chain_goes_on_as_if_they_changed_nothing",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"REZUL0.AUX", ""}, {"CRTEZ.AUX", ""}, {"DOPUN2.AUX", ""},
                   {"CRTEZB.AUX", ""}, {"TOCKE.AUX", ""}},
                  {}, "n", {}, {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"TOCKE.AUX", ""}}, question("n"), 0, "", {},
                  false},
        ChainCase{"siblings_found_in_lower_case_without_extension",
                  {{"ZATON.AUX", ""}}, {{"ALGON6.EXE", "touch INFORM.AUX"}}, "n",
                  set_up, {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}}, question("n"), 0, "", {}, true,
                  Naming::lower_without_extension},
        ChainCase{"read_only_legend_fails_the_rename",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"CRTEZ.AUX", ""}, {"SADA.AUX", "s"}, {"LEGEND.AUX", "l"}},
                  {}, "y\n", set_up,
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"SADA.AUX", "s"}, {"LEGEND.AUX", "l"}},
                  question("y"), 5, "Runtime error 005 at RenameIfExists(SADA.AUX, LEGEND.AUX).\r\n", {"LEGEND.AUX"}},
        ChainCase{"queued_set_still_there_after_the_rename_ends_the_driver",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"REZUL0.AUX", "0"}, {"REZUL1.AUX", "1"}},
                  {{"ALGONP.EXE", "rm -f REZUL1.AUX"}}, "n", set_up,
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}, {"REZUL0.AUX", "0"}, {"REZUL1.AUX", "1"}},
                  question("n") + "Duplicate file name or file not found\r\n", 0, "", {"REZUL0.AUX"}},
        ChainCase{"ctrl_c_during_a_sibling_belongs_to_it",
                  {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}}, {{"ALGON6.EXE", "kill -INT $PPID"}}, "n",
                  set_up, {{"ZATON.AUX", ""}, {"INFORM.AUX", ""}}, question("n")}),
    [](const auto& info) { return std::string(info.param.name); });

// No PAGELA.EXE in the directory: the suite's own pagela beside chainrun
// shows group 10 and waits for Enter on the same input.
TEST(ChainRunPagela, OwnPagelaShowsGroupTenAndWaits) {
    suite_test::TempDir dir;
    std::string messages;
    // Each group carries its own number as text, so that the groups can be told apart.
    for (int g = 1; g <= 9; ++g) messages += pagela_test::group(1, 1, {"group " + std::to_string(g)});
    messages += pagela_test::group(1, 0, {"group 10"});
    dir.write("RECENICE.AUX", messages);
    dir.write("INDCOL.DAT", "1 14\r\n");
    dir.write("ZATON.AUX", "");
    dir.write("INFORM.AUX", "");

    // The line end answers pagela and the "n" answers the driver. Both read the same input, so
    // pagela must not take more than its own line, or the question would meet the end of input.
    suite_test::RunResult r = suite_test::run(dir.path(), "chainrun", {}, "\nn");

    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, pagela_test::wait_out + question("n"));
    EXPECT_EQ(r.err, "");
}

// Ctrl+C typed while the driver waits for its answer: "^C", exit code 255,
// with the input still open (so it is not the end of input that ends it).
TEST(ChainRunBreak, CtrlCAtTheQuestion) {
    suite_test::TempDir dir;
    dir.write("ZATON.AUX", "");
    dir.write("INFORM.AUX", "");
    // This fake returns at once, so nothing but the driver's question waits for a key. The other
    // siblings are absent, which does not stop the chain.
    write_sibling(dir, "PAGELA.EXE", "PAGELA.EXE", "");
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // The child must not keep its copy of in[1]: with a write end of its own open, it would
        // never see the end of its input.
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        if (chdir(dir.path().c_str()) != 0) _exit(126);
        execl(suite_test::program_path("chainrun").c_str(), "chainrun", static_cast<char*>(nullptr));
        // Leaves without running the exit handlers or flushing the buffers copied from the test
        // process. Neither 126 nor 127 can be mistaken for the expected 255.
        _exit(127);
    }
    close(in[0]);
    // While the test held this write end, the read below would never report the end of output, and
    // the loop would run into its timeout. in[1], on the other hand, stays open on purpose until
    // the loop is done.
    close(out[1]);
    std::string shown;
    bool interrupted = false;
    char buf[256];
    pollfd p{out[0], POLLIN, 0};
    // The five seconds limit each silence, not the whole run; a timeout leaves the loop with
    // whatever was shown so far.
    while (poll(&p, 1, 5000) > 0) {
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        shown.append(buf, static_cast<std::size_t>(n));
        // Looks at all the text gathered so far, because the prompt may arrive split over several
        // reads. The flag keeps it to one SIGINT.
        if (!interrupted && shown.ends_with("(Y/N): ")) {
            kill(pid, SIGINT);
            interrupted = true;
        }
    }
    // Closed before the wait: a driver that ignored the signal now gets the end of its input
    // instead of leaving waitpid blocked.
    close(in[1]);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // The driver has to end by its own exit; death by the signal itself would fail here, and
    // WEXITSTATUS has a meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_EQ(shown, no_answer);
    EXPECT_EQ(log_lines(dir), std::vector<std::string>{"PAGELA.EXE [10]"});
}

}  // namespace
