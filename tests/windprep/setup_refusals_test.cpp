// End-to-end runs that end early: the argument, the flag file, the wind
// checks and the bad-line report, and the outcomes of existing and missing
// files in the set-up pass.
#include <gtest/gtest.h>

#include <functional>

#include "tests/windprep/expected.hpp"
#include "tests/windprep/windprep_case.hpp"

namespace windprep_test {
namespace {

using suite_test::crlf;

const char* const outputs[] = {"DESNA.AUX", "REZUL.AUX", "LEGEND.AUX", "PARAMS.AUX"};

void expect_no_outputs(const WindCase& c)
{
    for (const char* name : outputs)
        EXPECT_FALSE(c.exists(name)) << name;
}

TEST(WindprepArgument, MissingArgumentIsReportedBeforeTheFlagFile)
{
    WindCase c;
    std::filesystem::remove(c / "GALEBRIS.AUX");
    const auto r = c.run({});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, padded("Fool, where are arguments?", 63) + "\r\n");
    EXPECT_EQ(c.kvz_log(), "1\n");
    expect_no_outputs(c);
}

// 0 or less: the set-up pass; above 0 (first two characters read as I2):
// the scaling pass, which without velocity grid files only starts KVZ
// ("-15" is judged by "-1").
struct ArgumentCase {
    std::string arg;
    bool setup;
};

void PrintTo(const ArgumentCase& k, std::ostream* os) { *os << '"' << k.arg << '"'; }

class WindprepArgumentForms : public testing::TestWithParam<ArgumentCase> {};

TEST_P(WindprepArgumentForms, ChoosesThePass)
{
    WindCase c;
    const auto r = c.run({GetParam().arg});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.exists("PARAMS.AUX"), GetParam().setup);
    EXPECT_EQ(r.out.empty(), !GetParam().setup);  // the friction report
    EXPECT_EQ(c.kvz_log(), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Forms, WindprepArgumentForms,
                         testing::Values(ArgumentCase{"0", true}, ArgumentCase{"-1", true},
                                         ArgumentCase{"-0", true}, ArgumentCase{"1", false},
                                         ArgumentCase{"25", false}, ArgumentCase{"123", false},
                                         ArgumentCase{"5", false}, ArgumentCase{"-15", true}),
                         [](const testing::TestParamInfo<ArgumentCase>& info) {
                             std::string name = "Arg" + info.param.arg;
                             for (char& ch : name)
                                 if (ch == '-') ch = 'm';
                             return name;
                         });

// Run-time errors before any output: an argument that is no number, a
// domain file whose second record cannot be read or ends early. KVZ is not started.
TEST(WindprepArgument, UnreadableArgumentOrDomainFileIsARunTimeError)
{
    struct {
        std::string arg, domain, stop;
    } const cases[] = {
        {"x", "", "READ(internal)"},
        {"0", crlf({"WIND.DAT", "0 0 one 0.0 1.0"}), "READ(DOMAIN.AUX)"},
        {"0", crlf({"WIND.DAT", "0 0 1.0 0.0"}), "F6501: READ(DOMAIN.AUX)"},
    };
    for (const auto& k : cases) {
        WindCase c;
        if (!k.domain.empty())
            c.write("DOMAIN.AUX", k.domain);
        const auto r = c.run({k.arg});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find(k.stop), std::string::npos) << r.err;
        EXPECT_EQ(c.kvz_log(), "");
        expect_no_outputs(c);
    }
}

// Without the flag file, the domain file or the user data file, or with a
// user data file of no line at all, a run only starts KVZ.
TEST(WindprepArgument, MissingInputsOnlyStartKvz)
{
    const std::function<void(const WindCase&)> cases[] = {
        [](const WindCase& c) { std::filesystem::remove(c / "GALEBRIS.AUX"); },
        [](const WindCase& c) { std::filesystem::remove(c / "DOMAIN.AUX"); },
        [](const WindCase& c) { std::filesystem::remove(c / "WIND.DAT"); },
        [](const WindCase& c) { c.write("WIND.DAT", ""); },
    };
    for (const auto& prepare : cases) {
        WindCase c;
        prepare(c);
        const auto r = c.run({"0"});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(c.kvz_log(), "1\n");
        expect_no_outputs(c);
    }
}

// Wind records that are missing or wrong: one record on the console, then
// finish, nothing written.
struct WindCheckCase {
    const char* name;
    std::vector<std::string> lines;
    std::string message;
};

void PrintTo(const WindCheckCase& k, std::ostream* os) { *os << k.name; }

class WindprepWindChecks : public testing::TestWithParam<WindCheckCase> {};

TEST_P(WindprepWindChecks, RefusedThroughFinish)
{
    WindCase c;
    c.wind(GetParam().lines);
    const auto r = c.run({"0"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, padded(GetParam().message, 79) + "\r\n");
    EXPECT_EQ(c.kvz_log(), "1\n");
    expect_no_outputs(c);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindprepWindChecks,
    testing::Values(
        WindCheckCase{"NoRecords", {}, "Wind-direction is not defined correctly"},
        WindCheckCase{"LowerCaseKey", {"wd 1 0", "WP 1 2 3"}, "Wind-direction is not defined correctly"},
        WindCheckCase{"DirectionOnly", {"WD 1 0", "WD 0 1"}, "Wind-profile is not defined correctly"},
        WindCheckCase{"TooSmall", {"WD 0.005 0.005", "WP 1 2 3"}, "Wind-direction has too small components."},
        WindCheckCase{"Zero", {"WD 0 0", "WP 1 2 3"}, "Wind-direction has too small components."}),
    [](const testing::TestParamInfo<WindCheckCase>& info) { return std::string(info.param.name); });

// A record with a value missing: the line's number with the header as line
// 1, and a wait for Enter that comes before KVZ.
TEST(WindprepBadLine, ReportWaitsForEnter)
{
    WindCase c;
    c.wind({"WD 1 0", "WP 1 2", "WS x"});
    const auto r = c.run({"0"}, "\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "\r\n\r\nIncorrect data in the row:    3.\r\n\r\n\r\n\r\nPress ENTER to continue \r\n\r\n");
    EXPECT_EQ(c.kvz_log(), "1\n");
    expect_no_outputs(c);

    const auto closed = c.run({"0"}, "");
    EXPECT_EQ(closed.exit_code, 1);
    EXPECT_NE(closed.err.find("F6501: READ(CON)"), std::string::npos) << closed.err;
    EXPECT_EQ(c.kvz_log(), "1\n");
}

TEST(WindprepBadLine, UnreadableValue)
{
    WindCase c;
    c.wind({"WD 1 0", "WP 1 2 3", "", "WS 1.0.0"});
    const auto r = c.run({"0"});
    EXPECT_NE(r.out.find("Incorrect data in the row:    5."), std::string::npos) << r.out;
    expect_no_outputs(c);
}

// What the set-up pass writes when an output exists already or an input is
// missing (the base stream function file given or not).
struct OutcomeCase {
    const char* name;
    bool base;
    std::function<void(const WindCase&)> prepare;
    int exit_code;
    std::string stop;  // in the error message; empty for an orderly end
    std::vector<std::pair<std::string, std::string>> files;  // expected contents
    std::vector<std::string> absent;
    std::vector<std::string> present = {};  // whatever their contents
};

void PrintTo(const OutcomeCase& k, std::ostream* os) { *os << k.name; }

class WindprepOutcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(WindprepOutcomes, FilesWritten)
{
    const OutcomeCase& k = GetParam();
    WindCase c;
    if (k.base)
        c.write("TEMEL2.AUX", base_stream_function);
    k.prepare(c);
    const auto r = c.run({"0"});
    EXPECT_EQ(r.exit_code, k.exit_code) << r.err;
    if (k.stop.empty()) {
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(c.kvz_log(), "1\n");
    } else {
        EXPECT_NE(r.err.find(k.stop), std::string::npos) << r.err;
        EXPECT_EQ(c.kvz_log(), "");
    }
    for (const auto& [name, content] : k.files)
        EXPECT_EQ(c.read(name), content) << name;
    for (const auto& name : k.absent)
        EXPECT_FALSE(c.exists(name)) << name;
    for (const auto& name : k.present)
        EXPECT_TRUE(c.exists(name)) << name;
}

const std::string old = "left by an earlier run\r\n";
auto put(const char* name) { return [name](const WindCase& c) { c.write(name, old); }; }
auto drop(const char* name) { return [name](const WindCase& c) { std::filesystem::remove(c / name); }; }

INSTANTIATE_TEST_SUITE_P(
    Table, WindprepOutcomes,
    testing::Values(
        OutcomeCase{"RezulExists", true, put("REZUL.AUX"), 0, "",
                    {{"REZUL.AUX", old}, {"DESNA.AUX", default_base_block + default_wind_block},
                     {"PARAMS.AUX", default_params_2}},
                    {"LEGEND.AUX"}},
        OutcomeCase{"RezulExistsNoBase", false, put("REZUL.AUX"), 0, "",
                    {{"REZUL.AUX", old}, {"DESNA.AUX", default_wind_block}, {"PARAMS.AUX", default_params_1}},
                    {"LEGEND.AUX"}},
        OutcomeCase{"LegendExists", true, put("LEGEND.AUX"), 1, "F6415: OPEN(LEGEND.AUX)",
                    {{"REZUL.AUX", default_rezul}, {"LEGEND.AUX", old}}, {"PARAMS.AUX"}, {"DESNA.AUX"}},
        OutcomeCase{"LegendExistsNoBase", false, put("LEGEND.AUX"), 1, "F6415: OPEN(LEGEND.AUX)",
                    {{"REZUL.AUX", default_rezul}, {"LEGEND.AUX", old}}, {"DESNA.AUX", "PARAMS.AUX"}},
        OutcomeCase{"DesnaExists", true, put("DESNA.AUX"), 1, "F6415: OPEN(DESNA.AUX)",
                    {{"DESNA.AUX", old}}, {"REZUL.AUX", "LEGEND.AUX", "PARAMS.AUX"}},
        OutcomeCase{"DesnaExistsNoBase", false, put("DESNA.AUX"), 1, "F6415: OPEN(DESNA.AUX)",
                    {{"DESNA.AUX", old}, {"REZUL.AUX", default_rezul}, {"LEGEND.AUX", windprep_legend}},
                    {"PARAMS.AUX"}},
        OutcomeCase{"NoMeanDepthFile", true, drop("SLOJ.AUX"), 0, "", {},
                    {"DESNA.AUX", "REZUL.AUX", "LEGEND.AUX", "PARAMS.AUX"}},
        OutcomeCase{"NoColourFile", true, drop("INDCOL.DAT"), 0, "",
                    {{"DESNA.AUX", default_base_block + default_wind_block}, {"REZUL.AUX", default_rezul},
                     {"LEGEND.AUX", windprep_legend}},
                    {"PARAMS.AUX"}},
        OutcomeCase{"NoMaskFile", true, drop("ADJUST.AUX"), 0, "", {},
                    {"DESNA.AUX", "REZUL.AUX", "LEGEND.AUX", "PARAMS.AUX"}},
        // Unreadable inputs stop the program: the mean depth and the base
        // stream function before any output, the colours after the right-hand sides.
        OutcomeCase{"MeanDepthUnreadable", true, [](const WindCase& c) { c.write("SLOJ.AUX", "deep\r\n"); },
                    1, "READ(SLOJ.AUX)", {}, {"DESNA.AUX", "REZUL.AUX", "LEGEND.AUX", "PARAMS.AUX"}},
        OutcomeCase{"BaseStreamFunctionTooShort", true,
                    [](const WindCase& c) { c.write("TEMEL2.AUX", crlf({"77", " .1000E+01", " .0000E+00"})); },
                    1, "F6501: READ(TEMEL2.AUX)", {}, {"DESNA.AUX", "REZUL.AUX", "LEGEND.AUX", "PARAMS.AUX"}},
        OutcomeCase{"ColourFileUnreadable", true, [](const WindCase& c) { c.write("INDCOL.DAT", "blue 14\r\n"); },
                    1, "READ(INDCOL.DAT)",
                    {{"DESNA.AUX", default_base_block + default_wind_block}, {"REZUL.AUX", default_rezul},
                     {"LEGEND.AUX", windprep_legend}},
                    {"PARAMS.AUX"}}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// A mean depth of 0 would make the coefficients divide by zero: refused
// with a message before any output, then finish.
TEST(WindprepMeanDepth, ZeroIsRefusedBeforeAnyOutput)
{
    WindCase c;
    c.write("TEMEL2.AUX", base_stream_function);
    c.write("SLOJ.AUX", crlf({"   .00000E+00"}));
    const auto r = c.run({"0"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, friction_report(" .00100", " .00200", " .00100") + "\r\n" +
                         padded("The mean depth is equal to zero. Processing is not possible.", 79) + "\r\n");
    EXPECT_EQ(c.kvz_log(), "1\n");
    expect_no_outputs(c);
}

// Meshes the set-up pass refuses before any output: no knots (2 x 5), and
// 2550 knots (53 x 52), the count right-justified in six columns.
struct MeshCase {
    const char* name;
    int m, n;
    std::string records;
};

void PrintTo(const MeshCase& k, std::ostream* os) { *os << k.name; }

class WindprepMeshRefusals : public testing::TestWithParam<MeshCase> {};

TEST_P(WindprepMeshRefusals, RefusedThroughFinish)
{
    WindCase c;
    c.all_water_mesh(GetParam().m, GetParam().n);
    const auto r = c.run({"0"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find(GetParam().records), std::string::npos) << r.out;
    EXPECT_EQ(c.kvz_log(), "1\n");
    expect_no_outputs(c);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindprepMeshRefusals,
    testing::Values(MeshCase{"NoKnots", 2, 5, "\r\nNumerical mesh has no knots."},
                    MeshCase{"TooManyKnots", 53, 52,
                             "\r\nToo small internal arrays.\r\nNumber of knots of the numerical mesh is:  2550"}),
    [](const testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace windprep_test
