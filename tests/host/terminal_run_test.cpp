// The built programs on a real pseudo-terminal: the terminal given back as
// found at every end (signals, Ctrl+Z, a normal end, a run-time error),
// Enter as CR, TERM=dumb, vidkaptr's clear, Ctrl+C at vidkaptr's prompt
// inside a chain, and chainrun's ending signals passed on to vidkaptr.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/prepared_basin.hpp"
#include "tests/host/pty_run.hpp"
#include "tests/host/window_emulator.hpp"
#include "tests/support/process_watch.hpp"
#include "tests/support/test_support.hpp"

namespace fs = std::filesystem;

namespace terminal_test {
namespace {

constexpr std::string_view cursor_hidden = "\x1b[?25l";
constexpr std::string_view given_back = "\x1b[0m\x1b[?25h";

enum class Setup { setup_pass, scaling_pass, chain, none };

// The example basin in DIR, run up to windprep's set-up pass or its scaling
// pass; for the chain, flag files and sibling scripts that lead chainrun to
// its question and, after it, to the grab sequence (PIKTA3 tells the
// terminal's line editing, echo and CR translation it finds).
void prepare(const suite_test::TempDir& dir, Setup setup) {
    if (setup == Setup::chain) {
        for (const char* flag : {"ZATON.AUX", "INFORM.AUX", "REZUL0.AUX"}) dir.write(flag, "");
        const std::pair<const char*, const char*> siblings[] = {
            {"PAGELA.EXE", ""}, {"ALGONP.EXE", "touch CRTEZ.AUX"}, {"ALGONB.EXE", "touch CRTEZB.AUX"},
            {"PIKTA3.EXE", "echo PIKTA3 sees $(stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo -e icrnl)"}};
        for (const auto& [name, act] : siblings) {
            dir.write(name, std::string("#!/bin/sh\n") + act + "\n");
            fs::permissions(dir / name, fs::perms::owner_all);
        }
        return;
    }
    if (setup == Setup::setup_pass) prepare_basin(dir, BasinStage::setup_pass);
    if (setup == Setup::scaling_pass) prepare_basin(dir, BasinStage::scaling_pass);
}

struct Program {
    const char* name;
    std::vector<std::string> args;
    Setup setup;
    std::string_view waits_at;  // text shown when it waits for a key
};

const Program notice{"windprep", {"0"}, Setup::setup_pass, "Press ENTER to continue:"};
const Program question{"windprep", {"1"}, Setup::scaling_pass, "(Y/N):"};
const Program install_prompt{"vidkaptr", {" "}, Setup::none, "Press ENTER to continue"};
const Program chain_question{"chainrun", {}, Setup::chain, "(Y/N): "};

// A program started on a pty in a prepared directory.
struct Started {
    explicit Started(const Program& p, PtyOptions options = {})
        : run((prepare(dir, p.setup), dir.path()), suite_test::program_path(p.name).string(), p.args, options) {}
    suite_test::TempDir dir;
    PtyRun run;
};

// Waits until PROGRAM shows its prompt and reads keys in raw mode.
void reach_key_wait(Started& s, const Program& program) {
    ASSERT_TRUE(s.run.wait_for_output(program.waits_at)) << s.run.output();
    ASSERT_TRUE(s.run.wait_for_raw_mode(true));
}

// Answers "y" at windprep's scaling question and Enter below it; waits for
// its line prompt for the factor.
void reach_factor_prompt(Started& s) {
    reach_key_wait(s, question);
    if (::testing::Test::HasFatalFailure()) return;
    s.run.type("y");
    ASSERT_TRUE(s.run.wait_for_output("Press ENTER to continue")) << s.run.output();
    s.run.type("\r");
    ASSERT_TRUE(s.run.wait_for_output("scaling factor:")) << s.run.output();
}

// Waits for the program's next status change and checks it; once it has
// ended or stopped, the terminal must be as it was found.
void expect_status(PtyRun& run, RunStatus::Kind kind, int number, const std::string& what = {}) {
    auto status = run.wait_for_status();
    ASSERT_TRUE(status) << what;
    EXPECT_EQ(status->kind, kind) << what;
    EXPECT_EQ(status->number, number) << what;
    if (kind != RunStatus::continued) {
        EXPECT_TRUE(same_mode(run.mode(), run.mode_found())) << what;
    }
}

struct SignalCase {
    const char* name;
    const Program& program;
    const char* key;  // typed, or nullptr: the signal is sent
    int sig;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalEnd : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalEnd, GivesTheTerminalBackAndEndsByTheSignal) {
    const SignalCase& c = GetParam();
    Started s(c.program);
    reach_key_wait(s, c.program);
    std::size_t waiting = s.run.output().size();
    if (c.key) s.run.type(c.key); else s.run.signal(c.sig);
    expect_status(s.run, RunStatus::signalled, c.sig);
    EXPECT_NE(s.run.output().find(given_back, waiting), std::string::npos) << s.run.output().substr(waiting);
}

INSTANTIATE_TEST_SUITE_P(
    terminal, SignalEnd,
    ::testing::Values(SignalCase{"notice_ctrl_c", notice, "\x03", SIGINT},
                      SignalCase{"notice_sigterm", notice, nullptr, SIGTERM},
                      SignalCase{"notice_sighup", notice, nullptr, SIGHUP},
                      SignalCase{"notice_ctrl_backslash", notice, "\x1c", SIGQUIT},
                      SignalCase{"question_sigterm", question, nullptr, SIGTERM},
                      SignalCase{"install_prompt_ctrl_c", install_prompt, "\x03", SIGINT},
                      SignalCase{"chain_question_sigterm", chain_question, nullptr, SIGTERM},
                      SignalCase{"chain_question_sighup", chain_question, nullptr, SIGHUP}),
    [](const auto& info) { return std::string(info.param.name); });

// windprep hides the cursor for its panel and never shows it again itself:
// an orderly end and a run-time error both give it back with the colours.
TEST(TerminalEnd, CursorAndColoursComeBackAtANormalEndAndARunTimeError) {
    struct Case {
        const char* factor;
        int exit_code;
    } cases[] = {{"1.5\r", 0}, {"abc\r", 1}};
    for (const Case& c : cases) {
        Started s(question);
        reach_factor_prompt(s);
        s.run.type(c.factor);
        expect_status(s.run, RunStatus::exited, c.exit_code, c.factor);
        const std::string& out = s.run.output();
        std::size_t hidden = out.rfind(cursor_hidden);
        ASSERT_NE(hidden, std::string::npos);
        EXPECT_NE(out.find(given_back, hidden), std::string::npos) << c.factor;
    }
}

struct StopCase {
    const char* name;
    const Program& program;
    void (*reach)(Started&);  // up to the wait
    bool raw;                 // the wait reads keys; a line prompt reads a line with line editing
    bool cursor_hidden;       // the wait hides the cursor
    const char* redrawn;      // drawn again on continue
    const char* answer;       // typed to end the program
    const char* echoed;       // of it, shown by the terminal's line editing
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

void reach_notice(Started& s) { reach_key_wait(s, notice); }

class TerminalStop : public ::testing::TestWithParam<StopCase> {};

// Ctrl+Z gives the terminal back while the program is stopped; on continue
// it draws its panel again and takes the mode of its wait again: raw for a
// key, line editing for a line.
TEST_P(TerminalStop, CtrlZGivesTheTerminalBackUntilTheProgramContinues) {
    const StopCase& c = GetParam();
    Started s(c.program);
    c.reach(s);
    if (HasFatalFailure()) return;
    s.run.type("\x1a");
    expect_status(s.run, RunStatus::stopped, SIGTSTP);
    std::size_t at_stop = s.run.output().rfind(given_back);
    ASSERT_NE(at_stop, std::string::npos);

    s.run.signal(SIGCONT);
    expect_status(s.run, RunStatus::continued, 0);
    if (c.cursor_hidden) {
        EXPECT_TRUE(s.run.wait_for_output(cursor_hidden, at_stop)) << s.run.output().substr(at_stop);
    }
    ASSERT_TRUE(s.run.wait_for_output(c.redrawn, at_stop)) << s.run.output().substr(at_stop);
    EXPECT_TRUE(s.run.wait_for_raw_mode(c.raw));

    std::size_t answered = s.run.output().size();
    s.run.type(c.answer);
    expect_status(s.run, RunStatus::exited, 0);
    if (c.echoed) {
        EXPECT_NE(s.run.output().find(c.echoed, answered), std::string::npos) << s.run.output().substr(answered);
    }
}

INSTANTIATE_TEST_SUITE_P(
    terminal, TerminalStop,
    ::testing::Values(StopCase{"notice", notice, reach_notice, true, true, "INTERPOLATION", "\r", nullptr},
                      StopCase{"factor_prompt", question, reach_factor_prompt, false, false, "(Y/N):", "1.5\r", "1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter sends CR; Ctrl+J sends a line feed, code 10, which a wait for 13
// reads and drops. A program that took the line feed for Enter would end
// and leave the CR typed after it unread.
TEST(TerminalKeys, OnlyCarriageReturnEndsAWaitForEnter) {
    for (const Program* p : {&notice, &install_prompt}) {
        Started s(*p);
        reach_key_wait(s, *p);
        s.run.type("\n");
        ASSERT_TRUE(s.run.wait_until_input_taken()) << p->name;
        s.run.type("\r");
        expect_status(s.run, RunStatus::exited, 0, p->name);
        EXPECT_EQ(s.run.input_left(), "") << p->name;
    }
}

// An Enter typed before the wait began came through the terminal's own
// mode, which turns CR into LF: it still ends the wait as soon as the
// panel is drawn.
TEST(TerminalKeys, EnterTypedAheadEndsTheWait) {
    for (const Program* p : {&notice, &install_prompt}) {
        Started s(*p, PtyOptions{"xterm", 25, 80, "\r"});
        expect_status(s.run, RunStatus::exited, 0, p->name);
        EXPECT_NE(s.run.output().find(p->waits_at), std::string::npos) << p->name;
    }
}

// With TERM=dumb the screen sends no escape sequence; the keys still come
// from the terminal in raw mode.
TEST(TerminalKinds, DumbTerminalGetsNoEscapeSequences) {
    Started s(notice, PtyOptions{"dumb", 25, 80, ""});
    ASSERT_TRUE(s.run.wait_for_raw_mode(true));
    s.run.type("\r");
    expect_status(s.run, RunStatus::exited, 0);
    EXPECT_EQ(s.run.output().find('\x1b'), std::string::npos) << s.run.output();
}

void PrintTo(const Program* p, std::ostream* os) { *os << p->name; }

class DumbTerminal : public ::testing::TestWithParam<const Program*> {};

// Under TERM=dumb a LF counts as Enter, as such terminals send it for Return:
// it alone ends a wait for Enter and nothing is left unread.
TEST_P(DumbTerminal, LineFeedIsEnter) {
    const Program& p = *GetParam();
    Started s(p, PtyOptions{"dumb", 25, 80, ""});
    ASSERT_TRUE(s.run.wait_for_raw_mode(true));
    s.run.type("\n");
    expect_status(s.run, RunStatus::exited, 0, "after a LF");
    if (HasFatalFailure()) return;  // the terminal's input is read only once the program has ended
    EXPECT_EQ(s.run.input_left(), "");
}

INSTANTIATE_TEST_SUITE_P(terminal, DumbTerminal, ::testing::Values(&notice, &install_prompt),
                         [](const auto& info) { return std::string(info.param->name); });

// vidkaptr clears the screen before its empty lines and prompt, on the
// terminal as on the emulated PC: what the window held before is gone.
TEST(VidkaptrScreen, ClearsTheTerminalBeforeItsPrompt) {
    Started s(install_prompt);
    reach_key_wait(s, install_prompt);
    WindowEmulator window(25, 80);
    window.feed(std::string(25 * 80, '#'));
    window.feed(s.run.output());
    EXPECT_EQ(window.row(1), "");
    EXPECT_EQ(window.row(2), "");
    EXPECT_EQ(window.row(3), "When the colour illustration is finished it can be saved");
    for (int row = 8; row <= 25; ++row) EXPECT_EQ(window.row(row), "") << row;
    s.run.type("\r");
    expect_status(s.run, RunStatus::exited, 0);
}

// chainrun keeps its own Ctrl+Break end: "^C", exit code 255, and the
// terminal as it found it.
TEST(ChainTerminal, CtrlCAtItsQuestionEndsItWith255) {
    Started s(chain_question);
    reach_key_wait(s, chain_question);
    std::size_t waiting = s.run.output().size();
    s.run.type("\x03");
    expect_status(s.run, RunStatus::exited, 255);
    EXPECT_NE(s.run.output().find(std::string(given_back) + "^C", waiting), std::string::npos)
        << s.run.output().substr(waiting);
}

// chainrun starts vidkaptr; Ctrl+C at vidkaptr's prompt ends vidkaptr alone,
// the chain goes on, and the terminal is as it was.
TEST(ChainTerminal, CtrlCAtVidkaptrsPromptEndsOnlyVidkaptr) {
    Started s(chain_question);
    reach_key_wait(s, chain_question);
    s.run.type("n");
    ASSERT_TRUE(s.run.wait_for_output(install_prompt.waits_at)) << s.run.output();
    ASSERT_TRUE(s.run.wait_for_raw_mode(true));
    s.run.type("\x03");
    EXPECT_TRUE(s.run.wait_for_output("PIKTA3 sees icrnl icanon echo")) << s.run.output();
    expect_status(s.run, RunStatus::exited, 0);
}

class ChainEnd : public ::testing::TestWithParam<int> {};

// An ending signal sent to chainrun alone while vidkaptr, started by it,
// waits at its prompt: vidkaptr ends too, chainrun ends by the signal, and
// the terminal is as found.
TEST_P(ChainEnd, SignalToChainrunEndsTheProgramItStarted) {
    const int sig = GetParam();
    Started s(chain_question);
    reach_key_wait(s, chain_question);
    s.run.type("n");
    ASSERT_TRUE(s.run.wait_for_output(install_prompt.waits_at)) << s.run.output();
    ASSERT_TRUE(s.run.wait_for_raw_mode(true));
    const std::vector<pid_t> started = children_of(s.run.pid());
    ASSERT_EQ(started.size(), 1u);

    s.run.signal(sig);
    expect_status(s.run, RunStatus::signalled, sig);
    const bool ended = suite_test::wait_for_end_of(started[0]);
    if (!ended) kill(started[0], SIGKILL);
    EXPECT_TRUE(ended) << "vidkaptr outlived chainrun";
}

INSTANTIATE_TEST_SUITE_P(terminal, ChainEnd, ::testing::Values(SIGHUP, SIGTERM),
                         [](const auto& info) { return std::string(info.param == SIGHUP ? "sighup" : "sigterm"); });

}  // namespace
}  // namespace terminal_test
