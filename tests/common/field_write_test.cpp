// Field forms and record layouts written: the digit rule and values running out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/field_write.hpp"
#include "common/record_io.hpp"

namespace {

// The form picks the writer, w is the whole field width and d the places after the point. Expected
// holds every column of the field, leading blanks included, so a shift by one column fails the
// row.
struct RealCase {
    char form;  // 'E' or 'F'
    float value;
    int w, d;
    const char* expected;
};

// In the E form the digits are rounded first and the exponent follows from the result. 9.99996 is
// .999996 times ten; kept to four digits it carries to 1.0000, so the field reads .1000 and the
// exponent goes from 1 to 2. The F form counts the kept digits from the decimal point instead:
// 0.006 under F7.2 keeps none of its own digits, yet the 6 carries and gives .01.
TEST(CommonFieldWrite, RealFieldsFollowTheDigitRule) {
    const RealCase cases[] = {
        {'E', 12.34f, 10, 4, " .1234E+02"},
        {'E', -12.34f, 10, 4, "-.1234E+02"},
        {'E', 0.0f, 10, 4, " .0000E+00"},
        {'E', -0.0f, 10, 4, " .0000E+00"},
        {'E', 0.000123f, 12, 4, "   .1230E-03"},
        {'E', 9.99996f, 10, 4, " .1000E+02"},
        {'E', 1.0f, 10, 4, " .1000E+01"},
        {'E', -0.5f, 8, 2, "-.50E+00"},
        {'E', -0.5f, 7, 2, "*******"},              // d + 6 columns needed with the sign
        {'E', 123456789.0f, 14, 9, ".123456800E+09"},  // 7 significant digits, then zeros
        {'E', 0.1f, 16, 10, " .1000000000E+00"},
        {'E', 3.4028235e38f, 10, 4, " .3403E+39"},
        {'E', 1.0e-45f, 10, 4, " .1401E-44"},      // the smallest denormal, exactly 1.40129...E-45
        {'E', 0.15f, 9, 1, "   .2E+00"},          // 0.15f is 0.1500000059...: half up
        {'E', 0.35f, 9, 1, "   .3E+00"},          // 0.35f is 0.3499999940...: down
        {'E', 99999.99f, 10, 4, " .1000E+06"},      // carry into the exponent
        {'E', 0.25f, 8, 1, "  .3E+00"},           // an exact half rounds up
        {'E', 1048576.5f, 14, 8, " .10485770E+07"},  // also past the seventh digit
        {'F', 0.125f, 7, 2, "    .13"},
        {'F', -0.125f, 7, 2, "   -.13"},
        {'F', 0.1f, 12, 10, " .1000000000"},       // 0.1f is .1000000015: 7 digits used
        {'F', 0.5f, 7, 2, "    .50"},
        {'F', -0.25f, 7, 2, "   -.25"},
        {'F', 0.2f, 7, 2, "    .20"},
        {'F', -0.001f, 7, 2, "    .00"},           // negative zero rule
        {'F', 0.0f, 7, 2, "    .00"},
        {'F', 123456.0f, 7, 2, "*******"},
        {'F', -1234.5f, 7, 2, "*******"},
        {'F', 1234.5f, 7, 2, "1234.50"},
        {'F', 99.996f, 7, 2, " 100.00"},           // carry into a new integer digit
        {'F', 0.996f, 7, 2, "   1.00"},
        {'F', 0.006f, 7, 2, "    .01"},           // rounded up from below the last place
        {'F', -0.006f, 7, 2, "   -.01"},
        {'F', 1234567.9f, 10, 2, "1234568.00"},     // 7 significant digits, places beyond are 0
        {'F', 0.001f, 7, 5, " .00100"},
        {'F', 9.999999f, 7, 3, " 10.000"},
        {'F', -10.0f, 7, 4, "*******"},
        {'F', 16777216.0f, 10, 0, " 16777220."},
        {'F', 0.4f, 5, 0, "    ."},               // no decimals and no integer digit
        {'F', 0.5f, 5, 0, "   1."},               // the half carries into a new integer digit
        {'F', -0.5f, 5, 0, "  -1."},
        {'F', -0.4f, 5, 0, "    ."},              // all digits zero: no minus sign
        {'F', 9.5f, 3, 0, "10."},
        {'F', 3.4028235e38f, 43, 2, " 340282300000000000000000000000000000000.00"},  // the largest real
        {'F', 1.0e-45f, 7, 2, "    .00"},                  // the smallest
        {'F', 1048576.5f, 12, 2, "  1048577.00"},  // an exact half past the seventh digit: up
    };
    // A form letter other than E goes to the F writer, so a new letter in the table needs its own
    // branch here.
    for (const RealCase& c : cases) {
        std::string got = c.form == 'E' ? rec::format_e(c.value, c.w, c.d) : rec::format_f(c.value, c.w, c.d);
        EXPECT_EQ(got, c.expected) << c.form << c.w << "." << c.d << " of " << c.value;
    }
}

// The sign takes a column of its own: -1234 needs five, so a width of 4 is filled with asterisks,
// while -7 is padded on the left. Numbers that do not fit are replaced whole, but text that does
// not fit is cut.
TEST(CommonFieldWrite, IntegerAndTextFields) {
    EXPECT_EQ(rec::format_i(12345, 4), "****");
    EXPECT_EQ(rec::format_i(-7, 4), "  -7");
    EXPECT_EQ(rec::format_i(0, 3), "  0");
    // 2147483648 does not fit a 32-bit int, so the smallest integer is formed by subtraction. Its
    // eleven characters fill the field exactly.
    EXPECT_EQ(rec::format_i(-2147483647 - 1, 11), "-2147483648");
    EXPECT_EQ(rec::format_i(-1234, 4), "****");
    EXPECT_EQ(rec::format_a("abc", 3), "abc");
    // Text that is too long keeps its leftmost characters, and shorter text is set to the right of
    // the field. Width 0, which is also what a bare A parses to, takes the text at its own length.
    EXPECT_EQ(rec::format_a("abcdef", 3), "abc");
    EXPECT_EQ(rec::format_a("abc", 5), "  abc");
    EXPECT_EQ(rec::format_a("abc", 0), "abc");
}

// A repeat count is expanded into separate items, so (4F7.2, 2I2) gives 4 + 2 = 6. Blanks between
// items are dropped, while blanks, commas and parentheses inside quotes stay part of the literal.
TEST(CommonLayout, NotationsParseIntoItems) {
    using K = rec::Item::Kind;
    struct Expected { K kind; int w, d; const char* text; };
    // The count covers the whole layout, but first may list just its leading items: (80I1) must
    // give 80 items, of which one is compared.
    const struct { const char* notation; std::size_t count; std::vector<Expected> first; } cases[] = {
        {"(80I1)", 80, {{K::I, 1, 0, ""}}},
        {"(A30)", 1, {{K::A, 30, 0, ""}}},
        {"(A)", 1, {{K::A, 0, 0, ""}}},
        {"( 3E13.5 , I6 )", 4, {{K::E, 13, 5, ""}, {K::E, 13, 5, ""}, {K::E, 13, 5, ""}, {K::I, 6, 0, ""}}},
        {"(4F7.2, 2I2)", 6, {{K::F, 7, 2, ""}}},
        {"(G15.0)", 1, {{K::G, 15, 0, ""}}},
        {"(/, \" Press ENTER to continue \", \\)", 3,
         {{K::Slash, 0, 0, ""}, {K::Literal, 0, 0, " Press ENTER to continue "}, {K::Backslash, 0, 0, ""}}},
        {"(1X, \"Incorrect data in the row No:\", I4)", 3,
         {{K::X, 1, 0, ""}, {K::Literal, 0, 0, "Incorrect data in the row No:"}, {K::I, 4, 0, ""}}},
        {"(\"+\", A34)", 2, {{K::Literal, 0, 0, "+"}, {K::A, 34, 0, ""}}},
        {"(\"a, (b)\")", 1, {{K::Literal, 0, 0, "a, (b)"}}},
    };
    for (const auto& c : cases) {
        rec::Layout layout(c.notation);
        // This has to be an ASSERT: it leaves the test on a wrong count, before the loop below can
        // index past the end of the items.
        ASSERT_EQ(layout.items().size(), c.count) << c.notation;
        for (std::size_t k = 0; k < c.first.size(); ++k) {
            const rec::Item& it = layout.items()[k];
            EXPECT_EQ(it.kind, c.first[k].kind) << c.notation << " item " << k;
            EXPECT_EQ(it.w, c.first[k].w) << c.notation << " item " << k;
            EXPECT_EQ(it.d, c.first[k].d) << c.notation << " item " << k;
            EXPECT_EQ(it.text, c.first[k].text) << c.notation << " item " << k;
        }
    }
    // Slashes and literals take no value from the list, so a layout made of them alone has no
    // data; a single A is enough to change that.
    EXPECT_FALSE(rec::Layout("(/, \"x\")").has_data());
    EXPECT_TRUE(rec::Layout("(\"x\", A)").has_data());
}

// In order: no parentheses, no width, no decimals for F, an unknown letter, a quote left open, and
// text after the closing parenthesis. Each one runs in a child process, which must die with the
// message on standard error.
TEST(CommonLayoutDeathTest, MalformedNotationAborts) {
    for (const char* bad : {"I5", "(I)", "(F7)", "(Q3)", "(\"open)", "(I5) x"})
        EXPECT_DEATH(rec::Layout{bad}, "malformed record layout") << bad;
}

// The lines are given without their line ends. left_open is true where the last record is still
// unfinished, as after a backslash item.
struct LayoutCase {
    const char* layout;
    rec::Values values;
    std::vector<std::string> lines;
    bool left_open;
};

// Values left over when the layout runs out start a new record from its beginning: eleven reals
// under (10E10.4) give a line of ten and a line of one. When the values run out first, writing
// stops at the next item that needs one, but literals before that point are still written, such as
// the text after I4 in the row with 1000. A slash ends the current record, so (/) alone yields two
// empty ones.
TEST(CommonRecordWrite, LayoutsWriteTheirRecords) {
    // Counts one past, and well past, the ten fields of the layout, plus seven for a layout of
    // five, reach the restart with a partly filled last line.
    std::vector<float> ten(10, 1.0f), eleven(11, 1.0f), twenty_five(25, 1.0f), seven(7, 2.5f);
    const std::string e = " .1000E+01";
    auto repeat = [](const std::string& s, int n) {
        std::string r;
        for (int k = 0; k < n; ++k) r += s;
        return r;
    };
    const LayoutCase cases[] = {
        {"(10E10.4)", rec::Values().add(ten), {repeat(e, 10)}, false},
        {"(10E10.4)", rec::Values().add(eleven), {repeat(e, 10), e}, false},
        {"(10E10.4)", rec::Values().add(twenty_five), {repeat(e, 10), repeat(e, 10), repeat(e, 5)}, false},
        {"(5E12.6)", rec::Values().add(seven), {repeat(" .250000E+01", 5), repeat(" .250000E+01", 2)}, false},
        {"(3E13.5, I6)", {1.0f}, {"   .10000E+01"}, false},
        {"(3E13.5, I6)", {1.0f, 2.0f, 3.0f, int32_t{4}},
         {"   .10000E+01   .20000E+01   .30000E+01     4"}, false},
        {"(\" Too many data! Only the first\", I4, \" will be processed.\")", {int32_t{1000}},
         {" Too many data! Only the first1000 will be processed."}, false},
        {"(/, \" Press ENTER to continue \", \\)", {}, {"", " Press ENTER to continue "}, true},
        {"(/)", {}, {"", ""}, false},
        {"(/, \" Now currents are constructed.\", /)", {}, {"", " Now currents are constructed.", ""}, false},
        {"(1X, \"Incorrect data in the row No:\", I4)", {int32_t{17}}, {" Incorrect data in the row No:  17"}, false},
        {"(\"+\", A34)", {std::string_view("progress")}, {"+                          progress"}, false},
        {"(4F7.2, 2I2)", {0.5f, -0.25f, 1.0f, 2.0f, int32_t{3}, int32_t{-4}, 0.0f},
         {"    .50   -.25   1.00   2.00 3-4", "    .00"}, false},
        {"(I3, 2X, \"a\"\"b\")", {int32_t{5}}, {"  5  a\"b"}, false},
        {"(I2)", {}, {""}, false},
        {"(2I2)", {int32_t{-10}, int32_t{99}}, {"**99"}, false},
        {"(1X, I11)", {int32_t{2}, int32_t{-2147483647 - 1}}, {"           2", " -2147483648"}, false},  // free-format integers
    };
    for (const LayoutCase& c : cases) {
        // Each row is written to memory, so the records can be compared without any file or
        // console line ends.
        rec::Records r = rec::write_records(c.layout, c.values);
        EXPECT_EQ(r.lines, c.lines) << c.layout;
        EXPECT_EQ(r.left_open, c.left_open) << c.layout;
    }
}

}  // namespace
