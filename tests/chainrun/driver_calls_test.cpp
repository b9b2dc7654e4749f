// chainrun_main in-process: the exact program paths and command tails it
// loads, with a loader that records them and plays the siblings' part.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>

#include "chainrun/run_chain.hpp"
#include "host/command_processor.hpp"
#include "tests/support/test_support.hpp"

namespace {

using Call = std::pair<std::string, std::string>;
using Act = std::function<void(const host::DosDir&)>;

// The name is captured by value because the returned act runs later, when the loader is called.
// The new file is closed at once and stays empty: its presence is the whole effect.
Act creates(std::string name) {
    return [name](const host::DosDir& dir) { std::fclose(dir.create_new(name).file); };
}

struct CallsCase {
    const char* name;
    std::vector<std::string> files;
    // The key must equal the loaded path exactly; a path without an entry is recorded and has no
    // act.
    std::map<std::string, Act> acts;  // what a sibling does when loaded
    std::string input;
    std::vector<Call> calls;
};

// gtest finds this overload by the argument's type and prints the case name in failure messages
// instead of the object's bytes.
void PrintTo(const CallsCase& c, std::ostream* os) { *os << c.name; }

class DriverCalls : public ::testing::TestWithParam<CallsCase> {};

TEST_P(DriverCalls, LoadsPathsWithTails) {
    const CallsCase& c = GetParam();
    suite_test::TempDir tmp;
    for (const std::string& f : c.files) tmp.write(f, "");
    host::ScriptedConsole io(c.input);
    host::DosDir dir(tmp.path());
    host::Keyboard keyboard(io);
    std::vector<Call> calls;
    chainrun::ChainServices services{io, dir, keyboard, [&](std::string_view path, std::string_view tail) {
                                         calls.emplace_back(path, tail);
                                         // The rename is really carried out in the directory, so
                                         // later steps of the chain meet its result. The call has
                                         // been recorded before this, so the list keeps the order
                                         // of loading.
                                         if (path == "C:\\COMMAND.COM") host::run_command_line(dir, tail, io);
                                         if (auto act = c.acts.find(std::string(path)); act != c.acts.end())
                                             act->second(dir);
                                     }};

    EXPECT_EQ(chainrun_main(services), 0);
    // Compares order, number and tails: a tail of one blank, as for the first VIDKAPTR.EXE,
    // differs from an empty one.
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(io.err, "");
}

const std::vector<Call> whole_chain = {
    {"ALGON6.EXE", ""},   {"PAGELA.EXE", "10"}, {"RUXA5.EXE", ""},    {"KOVLIS.EXE", ""},
    {"C:\\COMMAND.COM", "/C REN REZUL1.AUX REZUL0.AUX"},
    {"ALGONP.EXE", ""},   {"PIKTA2.EXE", ""},   {"ALGONB.EXE", ""},   {"VIDKAPTR.EXE", " "},
    {"PIKTA3.EXE", ""},   {"VIDKAPTR.EXE", "-D"}, {"ALGON1.EXE", "4"}, {"ALGOPL.EXE", ""},
};

// In the first two cases ALGON6.EXE creates nothing, and it is the last program loaded. With acts
// that create INFORM.AUX, CRTEZ.AUX and CRTEZB.AUX the chain goes on to ALGOPL.EXE.
INSTANTIATE_TEST_SUITE_P(
    chainrun, DriverCalls,
    ::testing::Values(
        CallsCase{"zaton_absent_command_processor_first", {}, {}, "",
                  {{"C:\\COMMAND.COM", "/C REN ZATOM.AUX ZATON.AUX"}, {"ALGON6.EXE", ""}}},
        CallsCase{"zaton_present_no_command_processor", {"ZATON.AUX"}, {}, "", {{"ALGON6.EXE", ""}}},
        CallsCase{"whole_chain",
                  {"ZATON.AUX", "REZUL1.AUX"},
                  {{"ALGON6.EXE", creates("INFORM.AUX")},
                   {"ALGONP.EXE", creates("CRTEZ.AUX")},
                   {"ALGONB.EXE", creates("CRTEZB.AUX")}},
                  "y\n", whole_chain}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
