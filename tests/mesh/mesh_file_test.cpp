// Reading ADJUST.AUX and OPIER.AUX: the three programs' ways, the obstacle
// list's free format, run-time errors and the refusals of what does not fit.
#include <gtest/gtest.h>

#include "common/runtime_stop.hpp"
#include "tests/mesh/mesh_fixtures.hpp"

namespace {

using namespace mesh_test;
using mesh::MaskHeader;
using mesh::MeshStatus;
using suite_test::crlf;

// The first entry gives the reading that ThreeWaysOfReadingGiveOneNumbering holds the others
// against.
constexpr MaskHeader all_headers[] = {MaskHeader::windprep, MaskHeader::currentfield, MaskHeader::bandsolve};

// 7 rows of 95 columns: each row goes on over a second line of 15 digits
// followed by characters that are never read; dry nodes in both parts.
std::string wide_irregular_mesh() {
    std::vector<std::string> lines{"7 95 12.5 -3.0", "4"};
    for (int i = 1; i <= 7; ++i) {
        std::string row(95, '1');
        if (i == 3) row[39] = '0';              // (3, 40)
        if (i == 4) row[85] = ' ';              // (4, 86), in the continuation line
        if (i == 6) row.replace(88, 7, "0000000");  // (6, 89..95)
        // Differs from row to row, so that digit(2, 1) can be expected to be 2 and not just wet.
        row[0] = static_cast<char>('0' + i);    // any digit is water
        // A line holds 80 digits, so columns 81-95 go to the second line; column 86 is the sixth
        // character there.
        lines.push_back(row.substr(0, 80));
        // The tail starts right after digit 15. Reading one character too many would meet the x
        // and stop with an integer error.
        lines.push_back(row.substr(80) + "xy 7");
    }
    return crlf(lines);
}

TEST(MeshFile, ThreeWaysOfReadingGiveOneNumbering) {
    suite_test::TempDir dir;
    dir.write("ADJUST.AUX", wide_irregular_mesh());
    // With N = 95 the pair 2 96 has the index (2-1)*95+96 = 191, the same as (3-1)*95+1, which is
    // node (3, 1). The other lines test text after a pair, a blank line and a pair split in two.
    dir.write("OPIER.AUX", crlf({"2 96", "5 50 rest of line", "", "4", "20"}));

    std::vector<MeshRead> reads;
    for (MaskHeader h : all_headers) reads.push_back(read_in(dir, h));
    const mesh::KnotArray& first = reads[0].array;
    EXPECT_EQ(first.dims.m, 7);
    EXPECT_EQ(first.dims.n, 95);
    EXPECT_EQ(first.dims.mn, 665);
    EXPECT_EQ(first.digit(3, 1), 0);    // the pair 2 96
    EXPECT_EQ(first.digit(5, 50), 0);
    EXPECT_EQ(first.digit(4, 20), 0);   // a pair split over two lines
    EXPECT_EQ(first.digit(4, 86), 0);   // a blank in a continuation line
    EXPECT_EQ(first.digit(6, 95), 0);
    EXPECT_EQ(first.digit(7, 95), 1);
    EXPECT_EQ(first.digit(2, 1), 2);
    EXPECT_EQ(first.knot(2, 2), 0);     // beside (3, 1)
    EXPECT_EQ(first.knot(2, 3), 1);
    EXPECT_EQ(first.knot(6, 88), 0);    // beside (6, 89)
    EXPECT_EQ(first.knot(5, 87), 0);    // beside (4, 86)
    // (6, 87) is the last knot: (6, 88) touches a dry node, the nodes after it are dry, and row 7
    // is border.
    EXPECT_EQ(first.knot(6, 87), first.knots);
    for (const MeshRead& r : reads) {
        ASSERT_EQ(r.status, MeshStatus::ok);
        EXPECT_EQ(r.run.out, "");
        EXPECT_EQ(r.array.knots, first.knots);
        // Compares the first 1331 elements, twice M*N = 665 and one more, so that digits and knot
        // numbers have to agree and not just the count.
        EXPECT_TRUE(std::equal(r.array.a.begin(), r.array.a.begin() + 2 * 665 + 1, first.a.begin()));
    }
}

// bandsolve skips line 2 whatever it holds; the other two read an integer there.
TEST(MeshFile, OnlyBandsolveSkipsAnyLineTwo) {
    suite_test::TempDir dir;
    // A 3x3 mesh of water has one inner node, hence the single knot expected below.
    dir.write("ADJUST.AUX", crlf({"3 3 1.0 2.0", "no number", "111", "111", "111"}));
    const MeshRead b = read_in(dir, MaskHeader::bandsolve);
    EXPECT_EQ(b.status, MeshStatus::ok);
    EXPECT_EQ(b.array.knots, 1);
    for (MaskHeader h : {MaskHeader::windprep, MaskHeader::currentfield}) {
        const MeshRead r = read_in(dir, h);
        // The routine passed to run_in_process returns 0, so exit code 1 shows that the read was
        // stopped. The status says nothing here: it starts as ok and is set only when read_mesh
        // returns.
        EXPECT_EQ(r.run.exit_code, 1);
        EXPECT_EQ(r.run.err, rec::io_stop_message(rec::err::bad_integer, rec::Stmt::READ, "ADJUST.AUX"));
    }
}

TEST(MeshFile, MissingMaskFileEndsWindprepQuietlyAndStopsTheOthers) {
    suite_test::TempDir dir;
    // For windprep a missing mask is a status handed back to the caller, with nothing on either
    // stream; the other two fail at the OPEN, before any READ.
    const MeshRead w = read_in(dir, MaskHeader::windprep);
    EXPECT_EQ(w.status, MeshStatus::no_mask_file);
    EXPECT_EQ(w.run.out + w.run.err, "");
    for (MaskHeader h : {MaskHeader::currentfield, MaskHeader::bandsolve}) {
        const MeshRead r = read_in(dir, h);
        EXPECT_EQ(r.run.exit_code, 1);
        EXPECT_EQ(r.run.err, rec::io_stop_message(rec::err::file_not_found, rec::Stmt::OPEN, "ADJUST.AUX"));
    }
}

struct StopCase {
    const char* name;
    std::string mask;
    // "" means that no OPIER.AUX is written, so the stop has to come from the mask file.
    std::string obstacles;
    // The run-time error number which, with the READ statement and the file name, makes up the
    // expected message.
    int number;
    const char* file;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// In a mask row a digit is water and a blank is dry, but a letter or a sign is an error. Two rows
// where M is 3 run past the end of the file. In the obstacle case the first pair is good, so the
// error comes from the second.
const StopCase stop_cases[] = {
    {"letter_in_a_mask_row", crlf({"3 4 1.0 2.0", "0", "1111", "11a1", "1111"}), "", rec::err::bad_integer,
     "ADJUST.AUX"},
    {"sign_in_a_mask_row", crlf({"3 4 1.0 2.0", "0", "1111", "11-1", "1111"}), "", rec::err::bad_integer,
     "ADJUST.AUX"},
    {"fewer_rows_than_m", crlf({"3 4 1.0 2.0", "0", "1111", "1111"}), "", rec::err::past_end, "ADJUST.AUX"},
    {"unreadable_dimension", crlf({"3 x 1.0 2.0", "0", "111", "111", "111"}), "", rec::err::bad_integer,
     "ADJUST.AUX"},
    {"unreadable_obstacle", crlf({"3 3 1.0 2.0", "0", "111", "111", "111"}), crlf({"2 2", "2 b"}),
     rec::err::bad_integer, "OPIER.AUX"},
};

class MeshStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(MeshStop, IsARunTimeErrorInEveryProgram) {
    const StopCase& c = GetParam();
    suite_test::TempDir dir;
    dir.write("ADJUST.AUX", c.mask);
    if (!c.obstacles.empty()) dir.write("OPIER.AUX", c.obstacles);
    for (MaskHeader h : all_headers) {
        const MeshRead r = read_in(dir, h);
        EXPECT_EQ(r.run.exit_code, 1);
        // The stop is reported on the error stream alone; nothing may reach the console before it.
        EXPECT_EQ(r.run.out, "");
        EXPECT_EQ(r.run.err, rec::io_stop_message(c.number, rec::Stmt::READ, c.file));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MeshStop, ::testing::ValuesIn(stop_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::string mask;
    std::string obstacles;
    // Also decides the expected status: refused with a text, ok without one.
    std::string out;  // "" when the mesh is accepted
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The limit itself is allowed: 50x100 = 5000 nodes pass and 50x101 = 5050 do not. 65536x65536 is
// 2^32, which would become 0 in 32 bits and slip under the limit.
const std::string too_large = "Numerical mesh has more than 5000 nodes.\r\n";
// Both dimensions need their own sign check: -5 times -5 is 25, an acceptable node count.
const std::string negative = "Numerical mesh has a negative number of rows or columns.\r\n";
std::string obstacle_refused(const char* i, const char* j) {
    return std::string("Obstacle out of range, row and column:") + i + j + "\r\n";
}

// The refusal comes before any row is read, so these files need no rows.
const RefusalCase refusal_cases[] = {
    {"5050_nodes", crlf({"50 101 1.0 2.0", "0"}), "", too_large},
    {"product_beyond_32_bits", crlf({"65536 65536 1.0 2.0", "0"}), "", too_large},
    {"negative_rows", crlf({"-5 5 1.0 2.0", "0"}), "", negative},
    {"negative_columns", crlf({"5 -5 1.0 2.0", "0"}), "", negative},
    {"both_negative", crlf({"-5 -5 1.0 2.0", "0"}), "", negative},
    {"obstacle_index_0", all_water(5, 5), crlf({"2 2", "1 0"}),
     obstacle_refused("           1", "           0")},
    {"obstacle_row_0", all_water(5, 5), crlf({"0 5"}), obstacle_refused("           0", "           5")},
    {"obstacle_index_10001", all_water(5, 5), crlf({"2001 1"}),
     obstacle_refused("        2001", "           1")},
    {"obstacle_beyond_32_bits", all_water(5, 5), crlf({"2147483647 2147483647"}),
     obstacle_refused("  2147483647", "  2147483647")},
    {"obstacle_index_10000_accepted", all_water(5, 5), crlf({"2001 0"}), ""},
    {"5000_nodes_accepted", all_water(50, 100), "", ""},
};

class MeshRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MeshRefusal, IsTheSameInEveryProgram) {
    const RefusalCase& c = GetParam();
    suite_test::TempDir dir;
    dir.write("ADJUST.AUX", c.mask);
    if (!c.obstacles.empty()) dir.write("OPIER.AUX", c.obstacles);
    for (MaskHeader h : all_headers) {
        const MeshRead r = read_in(dir, h);
        EXPECT_EQ(r.status, c.out.empty() ? MeshStatus::ok : MeshStatus::refused);
        // A refusal is a normal return with a console record, unlike the run-time stops above, so
        // the exit code stays 0 and the error stream empty.
        EXPECT_EQ(r.run.exit_code, 0);
        EXPECT_EQ(r.run.out, c.out);
        EXPECT_EQ(r.run.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MeshRefusal, ::testing::ValuesIn(refusal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The list ends at the end of the file, a lone row at its end, or after 1000
// pairs; an empty place keeps the value of the pair before.
TEST(ObstacleList, EndsAtTheThousandthPairOrTheEndOfTheFile) {
    // In the 5x5 mesh its index is (10-1)*5+5 = 50, the last slot of the second field.
    const std::string idle_pair = "10 5\r\n";  // a field-1 slot: changes no knot
    std::string idle999;
    for (int k = 0; k < 999; ++k) idle999 += idle_pair;
    // Node (3, 3) is the middle of the 5x5 mesh and touches or is each of its nine inner nodes. A
    // pair 3 3 that takes effect therefore leaves 0 knots, and one that is ignored leaves 9. The
    // same pair in place 1000 and then 1001 fixes the limit from both sides.
    struct Case { const char* name; std::string list; int32_t knots; } cases[] = {
        {"pair_1000_applied", idle999 + "3 3\r\n", 0},
        {"pair_1001_ignored", idle999 + idle_pair + "3 3\r\n", 9},
        {"lone_row_at_the_end", "3\r\n", 9},
        {"blank_lines_passed_over", "\r\n   \r\n\r\n3 3\r\n", 0},
        // 3 2 keeps the knots of column 4; the empty place reuses row 3, so 3 3 clears the rest.
        {"empty_place_keeps_the_previous_row", "3 2\r\n,3\r\n", 0},
    };
    for (const Case& c : cases) {
        suite_test::TempDir dir;
        dir.write("ADJUST.AUX", all_water(5, 5));
        dir.write("OPIER.AUX", c.list);
        const MeshRead r = read_in(dir, MaskHeader::windprep);
        EXPECT_EQ(r.status, MeshStatus::ok) << c.name;
        EXPECT_EQ(r.array.knots, c.knots) << c.name;
    }
}

}  // namespace
