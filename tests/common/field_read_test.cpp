// Numbers read from fixed columns and free format.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/field_read.hpp"
#include "common/text_file.hpp"

namespace {

struct RealFieldCase {
    const char* text;
    // Number of implied decimals, used when the text has no point.
    int d;
    // nullopt means the field is rejected; a blank field is not, it reads as zero.
    std::optional<float> expected;
};

TEST(CommonFieldRead, RealFields) {
    // Without a point the last d digits are decimals: 1234 with d 4 is 0.1234, and 15E2 with d 1
    // is 1.5 times 100, or 150. With a point d has no effect. The range is treated unevenly: 1E-50
    // quietly becomes zero, while 3.5E38 is refused.
    const RealFieldCase cases[] = {
        {" .1234E+02", 4, 12.34f},
        {"12.34     ", 4, 12.34f},
        {"   12.34  ", 4, 12.34f},
        {"     12.34", 4, 12.34f},
        {"          ", 4, 0.0f},
        {"1234", 4, 0.1234f},
        {"1234", 0, 1234.0f},
        {"1 2\t3 4", 0, 1234.0f},
        {"-.5", 0, -0.5f},
        {"+2.", 0, 2.0f},
        {"1.5E3", 0, 1500.0f},
        {"1.5D3", 0, 1500.0f},
        {"1.5e-3", 0, 0.0015f},
        {"1.5d+3", 0, 1500.0f},
        {"15E2", 1, 150.0f},       // implied decimals, then the exponent
        {"0.1", 0, 0.1f},          // nearest real to the decimal value
        {"3.4028235E38", 0, 3.4028235e38f},
        {"1E-50", 0, 0.0f},
        {"3.5E38", 0, std::nullopt},  // beyond the range of a real
        {"1E99999", 0, std::nullopt},
        {"-", 0, std::nullopt},    // a lone sign
        {"1.5E", 0, std::nullopt}, // an exponent letter without digits
        {"1.5E+", 0, std::nullopt},
        {"E5", 0, std::nullopt},
        {".", 0, std::nullopt},
        {"1.2.3", 0, std::nullopt},
        {"12a", 0, std::nullopt},
        {"abc", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = rec::read_real_field(c.text, c.d);
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << "'" << c.text << "'";
        if (got && c.expected) {
            // Exact equality is meant: the reader must deliver the same nearest real as the
            // compiler does for the literal.
            EXPECT_EQ(*got, *c.expected) << "'" << c.text << "'";
        }
    }
}

// Blanks inside a field are skipped, so "4 2" is 42, and a field without digits is zero unless it
// holds a sign. The lowest value is written as a subtraction because 2147483648 does not fit in an
// int. One past the highest value is refused, not wrapped.
TEST(CommonFieldRead, IntegerFields) {
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"  42", 42}, {"4 2", 42}, {"    ", 0}, {"", 0}, {"-7", -7}, {"+7", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"-", std::nullopt}, {"1.5", std::nullopt}, {"x", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(rec::read_int_field(text), expected) << "'" << text << "'";
}

TEST(CommonFixedRead, ColumnsCommasAndShortLines) {
    // Starting at -1 shows that a zero found later was stored by the read and not left over.
    float a = -1, b = -1, c = -1;
    ASSERT_EQ(rec::read_text(" .1234E+02     12.34", "(2E10.4)", {&a, &b}), rec::Status::ok);
    EXPECT_EQ(a, 12.34f);
    EXPECT_EQ(b, 12.34f);
    // A comma ends a field early and is consumed; a short line reads as blanks.
    ASSERT_EQ(rec::read_text("1.5,2,", "(3F10.0)", {&a, &b, &c}), rec::Status::ok);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(c, 0.0f);
    int32_t i = -1, j = -1;
    // 2X skips xx, I2 takes " 7", 1X skips a blank, and I3 finds just " 9" before the line ends;
    // the missing third column counts as a blank.
    ASSERT_EQ(rec::read_text("xx 7  9", "(2X, I2, 1X, I3)", {&i, &j}), rec::Status::ok);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(j, 9);
    // The length of a string target matters: A without a width takes as many columns as the target
    // has characters, here three.
    std::string text(5, '?'), wide(3, '?');
    ASSERT_EQ(rec::read_text("abcdefgh", "(A5, A)", {&text, &wide}), rec::Status::ok);
    EXPECT_EQ(text, "abcde");
    EXPECT_EQ(wide, "fgh");
    // A CR ends a field as the end of the line does.
    ASSERT_EQ(rec::read_text("12\r", "(I3, I3)", {&i, &j}), rec::Status::ok);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(j, 0);
    std::string narrow(3, '?'), padded(4, '?');
    ASSERT_EQ(rec::read_text("abcdefg", "(A5, A2)", {&narrow, &padded}), rec::Status::ok);
    EXPECT_EQ(narrow, "cde");   // the last 3 of 5 columns
    EXPECT_EQ(padded, "fg  ");  // 2 columns, blank-filled
}

TEST(CommonFixedRead, ImpliedDecimalsFollowTheForm) {
    float x = -1, y = -1;
    ASSERT_EQ(rec::read_text("      1234", "(E10.4)", {&x}), rec::Status::ok);
    EXPECT_EQ(x, 0.1234f);
    ASSERT_EQ(rec::read_text("           1234", "(G15.0)", {&x}), rec::Status::ok);
    EXPECT_EQ(x, 1234.0f);
    // The first seven columns hold 150 without a point, so two implied decimals make it 1.50. The
    // next seven hold .25, whose own point wins.
    ASSERT_EQ(rec::read_text("    150    .25", "(2F7.2)", {&x, &y}), rec::Status::ok);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, 0.25f);
    float f[4] = {};
    int32_t k[2] = {};
    // Fields are cut by column, not by separators: after four fields of seven columns, " 3-4"
    // splits into " 3" and "-4". The spans are filled element by element in the order they were
    // added.
    ASSERT_EQ(rec::read_text("    .50   -.25   1.00   2.00 3-4", "(4F7.2, 2I2)",
                             rec::Targets().add(std::span<float>(f)).add(std::span<int32_t>(k))),
              rec::Status::ok);
    EXPECT_EQ(f[1], -0.25f);
    EXPECT_EQ(f[3], 2.0f);
    EXPECT_EQ(k[0], 3);
    EXPECT_EQ(k[1], -4);
}

// A slash in the layout asks for another record, and so does a second variable when the layout has
// one field and must start again. A text of one line has no further record, so both reads run into
// the end.
TEST(CommonFixedRead, FailuresAndEnd) {
    int32_t i = 5;
    float x = 5;
    EXPECT_EQ(rec::read_text("ab", "(I2)", {&i}, rec::err_branch), rec::Status::error);
    EXPECT_EQ(rec::read_text("1.2.", "(F4.0)", {&x}, rec::err_branch), rec::Status::error);
    EXPECT_EQ(rec::read_text("1", "(I1, /, I1)", {&i, &i}, rec::end_branch), rec::Status::end);
    // Only the error branch carried: the end takes it.
    EXPECT_EQ(rec::read_text("1", "(I1)", {&i, &i}, rec::err_branch), rec::Status::error);
}

struct ListCase {
    const char* text;
    // A -1 here stands for a variable the read did not touch.
    std::vector<float> expected;  // the three variables after the read, each starting at -1
};

// An empty place between commas uses up a variable without changing it, and "2*" followed by a
// blank does this twice, so "2* 5" stores just the third value. A count before a value repeats it.
// A slash ends the read and leaves the remaining variables alone. Values beyond the last variable,
// like the 9 in the third case, are ignored.
TEST(CommonFreeRead, SeparatorsEmptyPlacesRepeatsAndSlash) {
    const ListCase cases[] = {
        {"1 2 3", {1, 2, 3}},
        {"1,2,3", {1, 2, 3}},
        {"1 , 2\t,3 9", {1, 2, 3}},
        {"1,,3", {1, -1, 3}},
        {",2,3", {-1, 2, 3}},
        {", ,3", {-1, -1, 3}},
        {"3*7", {7, 7, 7}},
        {"2*7 1", {7, 7, 1}},
        {"2* 5", {-1, -1, 5}},
        {"1 / 2 3", {1, -1, -1}},
        {"1 2/", {1, 2, -1}},
        {"/", {-1, -1, -1}},
        {"1.5E1 -.5D0 2", {15, -0.5f, 2}},
    };
    for (const auto& c : cases) {
        // Made anew for each text, so an untouched variable cannot show a value from the case
        // before.
        std::vector<float> v(3, -1.0f);
        EXPECT_EQ(rec::read_text_free(c.text, rec::Targets().add(v)), rec::Status::ok) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

TEST(CommonFreeRead, IntegersRealsAndFailures) {
    int32_t i = 0;
    float x = 0;
    ASSERT_EQ(rec::read_text_free("12 2.5", {&i, &x}), rec::Status::ok);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(rec::read_text_free("1.5", {&i}, rec::err_branch), rec::Status::error);  // not an integer
    EXPECT_EQ(rec::read_text_free("x", {&x}, rec::err_branch), rec::Status::error);
    EXPECT_EQ(rec::read_text_free("-", {&x}, rec::err_branch), rec::Status::error);
    // One value for two variables sends the read on to a further record; there is none, so the
    // status is end and not error.
    EXPECT_EQ(rec::read_text_free("1", {&i, &i}, rec::end_branch), rec::Status::end);
    EXPECT_EQ(rec::read_text_free("", {}), rec::Status::ok);  // no variables: the line is read
}

// The last argument is the length of the text variable. Where the record is shorter, blanks are
// added on the right: I3 gives " 42" and a length of 6 adds three more.
TEST(CommonTextVariable, WritesOneRecordBlankFilled) {
    EXPECT_EQ(rec::write_text("(I6)", {int32_t{42}}, 6), "    42");
    // The zero before the point is left out, so 0.5 takes three characters and is set to the right
    // in seven columns.
    EXPECT_EQ(rec::write_text("(F7.2)", {0.5f}, 7), "    .50");
    EXPECT_EQ(rec::write_text("(I3)", {int32_t{42}}, 6), " 42   ");
}

}  // namespace
