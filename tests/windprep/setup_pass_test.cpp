// End-to-end runs of the set-up pass that reach the run parameter file.
#include <gtest/gtest.h>

#include "tests/windprep/expected.hpp"
#include "tests/windprep/windprep_case.hpp"

namespace windprep_test {
namespace {

using suite_test::crlf;

TEST(WindprepSetup, OneRightHandSideWithoutBaseStreamFunction)
{
    WindCase c;
    const auto r = c.run({"0"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, friction_report(" .00100", " .00200", " .00100") + "\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(c.read("REZUL.AUX"), default_rezul);
    EXPECT_EQ(c.read("LEGEND.AUX"), windprep_legend);
    EXPECT_EQ(c.read("DESNA.AUX"), default_wind_block);
    EXPECT_EQ(c.read("PARAMS.AUX"), default_params_1);
    EXPECT_EQ(c.kvz_log(), "1\n");
}

TEST(WindprepSetup, TwoRightHandSidesWithBaseStreamFunction)
{
    WindCase c;
    c.write("TEMEL2.AUX", base_stream_function);
    const auto r = c.run({"-1"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.read("DESNA.AUX"), default_base_block + default_wind_block);
    EXPECT_EQ(c.read("REZUL.AUX"), default_rezul);
    EXPECT_EQ(c.read("PARAMS.AUX"), default_params_2);
    EXPECT_EQ(c.kvz_log(), "1\n");
}

// Keys before Enter are dropped; Enter typed ahead ends the wait at once.
TEST(WindprepSetup, NoticeWaitsForEnterAmongOtherKeys)
{
    WindCase c;
    const auto r = c.run({"0"}, "ab \x1b\nrest of the input\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.read("PARAMS.AUX"), default_params_1);
    EXPECT_EQ(c.kvz_log(), "1\n");
}

TEST(WindprepSetup, EndOfInputAtTheNoticeStopsBeforeTheRunParameters)
{
    WindCase c;
    const auto r = c.run({"0"}, "abc");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("F6501: READ(CON)"), std::string::npos) << r.err;
    EXPECT_TRUE(c.exists("DESNA.AUX"));
    EXPECT_FALSE(c.exists("PARAMS.AUX"));
    EXPECT_EQ(c.kvz_log(), "");
}

// A run parameter file left by an earlier pass (here with two right-hand
// sides) is overwritten by exactly the new 28 bytes.
TEST(WindprepSetup, RerunOverOldRunParameterFile)
{
    WindCase c;
    c.write("PARAMS.AUX", crlf({"   2", " .1111E-04 .2222E-05"}));
    EXPECT_EQ(c.run({"0"}).exit_code, 0);
    EXPECT_EQ(c.read("PARAMS.AUX"), default_params_1);
    EXPECT_EQ(c.read("PARAMS.AUX").size(), 28u);
}

// Dry nodes carry 0.0 in the wind field and are left out of its smallest
// and largest speeds; mask digits 2 to 9 are water like 1. The 3 x 5 mask
// 12345 / 67891 / 1111 has 14 water nodes (centroid 27/14, 40/14, R = sqrt(14)/2)
// and the knots (2, 2) and (2, 3); (2, 4) touches the dry (3, 5).
TEST(WindprepSetup, DryNodesInTheWindField)
{
    WindCase c;
    c.write("ADJUST.AUX", crlf({"3 5 0.0 0.0", "0", "12345", "67891", "1111"}));
    ASSERT_EQ(c.run({"0"}).exit_code, 0);
    const std::string row = " .299268E+01 .245816E+01 .192364E+01 .138912E+01 .854595E+00";
    EXPECT_EQ(c.read("REZUL.AUX"),
              crlf({"   .8546E+00   .2993E+01   0   .1871E+01", row, row,
                    " .299268E+01 .245816E+01 .192364E+01 .138912E+01 .000000E+00"}));
    EXPECT_EQ(c.read("DESNA.AUX"), crlf({"   1", " .1069E-05 .1069E-05"}));
}

// The base-flow sum is stored after every term. With Cb = 0.75 and H = 0.5
// (T = 0.75, Cc = 8, Cn = 1) and F = 1E8, 1, -1E8 along the first row, the
// 1 is lost against -1E8 and the sum ends at 0; summed in double it would
// give B = 1.
TEST(WindprepSetup, BaseFlowSumStoredAfterEveryTerm)
{
    WindCase c;
    c.wind({"WD 1 0", "WP 1 2 3", "WB 0.75"});
    c.write("SLOJ.AUX", crlf({"   .50000E+00"}));
    c.write("TEMEL2.AUX", crlf({"0", " .1000E+09 .1000E+01-.1000E+09", "", ""}));
    ASSERT_EQ(c.run({"0"}).exit_code, 0);
    EXPECT_EQ(c.read("DESNA.AUX").substr(0, 18), crlf({"   0", " .0000E+00"}));
    EXPECT_EQ(c.read("PARAMS.AUX"), crlf({"   2", " .8000E+01 .1000E+01"}));
}

// A row of N values takes lines of five; an all-water 3 x 12 mesh has
// K = 10 knots, 3 x 13 has 11. With the profile 1, 2, 3 along the columns
// (s = Jc - J, R = sqrt(3N) / 2) the speed is 2 + s / R, extrapolated beyond
// |s| = R, and every wind value is 2E-5 * (1 / R) / 10.
struct KnotCountCase {
    int columns;
    std::string desna;
    std::string rezul_first_row;  // empty: not checked
};

void PrintTo(const KnotCountCase& k, std::ostream* os) { *os << "3 x " << k.columns; }

class WindprepKnotCount : public testing::TestWithParam<KnotCountCase> {};

TEST_P(WindprepKnotCount, WindBlockLines)
{
    const KnotCountCase& k = GetParam();
    WindCase c;
    c.all_water_mesh(3, k.columns);
    ASSERT_EQ(c.run({"0"}).exit_code, 0);
    EXPECT_EQ(c.read("DESNA.AUX"), k.desna);
    if (!k.rezul_first_row.empty()) {
        EXPECT_EQ(c.read("REZUL.AUX").substr(0, k.rezul_first_row.size()), k.rezul_first_row);
    }
}

const std::string ten(" .6667E-06 .6667E-06 .6667E-06 .6667E-06 .6667E-06"
                      " .6667E-06 .6667E-06 .6667E-06 .6667E-06 .6667E-06");
const std::string ten_k11(" .6405E-06 .6405E-06 .6405E-06 .6405E-06 .6405E-06"
                          " .6405E-06 .6405E-06 .6405E-06 .6405E-06 .6405E-06");

INSTANTIATE_TEST_SUITE_P(
    Lines, WindprepKnotCount,
    testing::Values(
        // R = 3, s = 6.5 - J: header min 1/6 at J = 12, max 23/6 at J = 1.
        KnotCountCase{12, crlf({"   1", ten}),
                      crlf({"   .1667E+00   .3833E+01   0   .3000E+01",
                            " .383333E+01 .350000E+01 .316667E+01 .283333E+01 .250000E+01",
                            " .216667E+01 .183333E+01 .150000E+01 .116667E+01 .833333E+00",
                            " .500000E+00 .166667E+00"})},
        KnotCountCase{13, crlf({"   1", ten_k11, " .6405E-06"}), ""}),
    [](const testing::TestParamInfo<KnotCountCase>& info) { return "Columns" + std::to_string(info.param.columns); });

// Wind records: the last of a key wins, keys are compared exactly, and the
// values are read from the moved line, columns 79 and 80 included.
struct RecordCase {
    const char* name;
    std::vector<std::string> lines;
    std::string cb, cs, f;  // shown in the friction report
    std::string file, content;
};

void PrintTo(const RecordCase& k, std::ostream* os) { *os << k.name; }

class WindprepRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(WindprepRecords, ReportAndOutput)
{
    const RecordCase& k = GetParam();
    WindCase c;
    c.wind(k.lines);
    const auto r = c.run({"0"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, friction_report(k.cb, k.cs, k.f) + "\r\n");
    EXPECT_EQ(c.read(k.file), k.content);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindprepRecords,
    testing::Values(
        // Cc = 0.016 / 300, Cn = 0.002 / 300.
        RecordCase{"SecondWbWins", {"WB 0.005", "WD 1 0", "WP 1 2 3", "WB,0.002"},
                   " .00200", " .00200", " .00100",
                   "PARAMS.AUX", crlf({"   1", " .5333E-04 .6667E-05"})},
        // WF is no key; Wf is.
        RecordCase{"WfIsTheCoriolisKey", {"WD 1 0", "WP 1 2 3", "Wf 0.5", "WF 5", "W 7"},
                   " .00100", " .00200", " .50000", "DESNA.AUX", default_wind_block},
        // The digits 12 in columns 79 and 80 read as 1212: Cs = 2 * 1212,
        // wind value 24.24 * 0.6667 / 10.
        RecordCase{"ColumnsSeventyNineAndEighty", {"WD 1 0", "WP 1 2 3", "WS" + std::string(76, ' ') + "12"},
                   " .00100", "*******", " .00100", "DESNA.AUX", crlf({"   1", " .1616E+01"})},
        // Lines after the 1000th behind the header are not read.
        RecordCase{"ThousandLinesRead",
                   [] {
                       std::vector<std::string> v = {"WD 1 0", "WP 1 2 3"};
                       v.resize(1000, "H, 1.0 2.0 3.0");
                       v.push_back("WP 1");
                       return v;
                   }(),
                   " .00100", " .00200", " .00100", "DESNA.AUX", default_wind_block}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// The direction is made a unit vector and turned by the domain rotation;
// the speed is V = 2 + s / 1.5 with s = (I - 2) uy - (J - 2) ux.
struct DirectionCase {
    const char* name;
    std::string wd, rotation;
    std::string rezul;
};

void PrintTo(const DirectionCase& k, std::ostream* os) { *os << k.name; }

class WindprepDirection : public testing::TestWithParam<DirectionCase> {};

TEST_P(WindprepDirection, WindField)
{
    const DirectionCase& k = GetParam();
    WindCase c;
    c.write("DOMAIN.AUX", crlf({"WIND.DAT", "0 0 " + k.rotation + " 1.0", "0.0 0.0 0.0"}));
    c.wind({k.wd, "WP 1 2 3"});
    ASSERT_EQ(c.run({"0"}).exit_code, 0);
    EXPECT_EQ(c.read("REZUL.AUX"), k.rezul);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindprepDirection,
    testing::Values(
        // (3, 4) becomes (0.6, 0.8).
        DirectionCase{"Normalised", "WD 3 4", "1.0 0.0",
                      crlf({"   .1067E+01   .2933E+01   0   .1500E+01",
                            " .186667E+01 .146667E+01 .106667E+01",
                            " .240000E+01 .200000E+01 .160000E+01",
                            " .293333E+01 .253333E+01 .213333E+01"})},
        // c = 0, s = 1 turns (1, 0) into (0, -1): s = 2 - I.
        DirectionCase{"Rotated", "WD 1 0", "0.0 1.0",
                      crlf({"   .1333E+01   .2667E+01   0   .1500E+01",
                            " .266667E+01 .266667E+01 .266667E+01",
                            " .200000E+01 .200000E+01 .200000E+01",
                            " .133333E+01 .133333E+01 .133333E+01"})}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace windprep_test
