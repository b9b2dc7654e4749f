// Console carriage control: the bytes each sequence of records and reads sends.
#include <gtest/gtest.h>

#include <functional>

#include "common/console.hpp"
#include "common/shared_routines.hpp"
#include "host/console_io.hpp"

namespace {

// The steps get a fresh console, and out is everything it sent from the first byte, including line
// ends still owed when a later step released them.
struct ConsoleCase {
    const char* what;
    std::function<void(rec::Console&)> steps;
    const char* out;
};

// The first character of a record is carriage control and is normally not shown. The line end
// after a record is held back until the next output decides about it, which is why a case ending
// in a plain record expects no final CR LF. For "0" after a line, the held end and one more give
// a, CR LF, CR LF, b.
TEST(CommonConsole, CarriageControlBytes) {
    const ConsoleCase cases[] = {
        {"blank at the first output starts where the cursor stands",
         [](rec::Console& c) { c.write("(\" one\")"); c.write("(\" two\")"); }, "one\r\ntwo"},
        {"an empty record is an empty line", [](rec::Console& c) { c.write("(\" a\")"); c.write("(A)", {std::string_view("")}); c.write("(\" b\")"); },
         "a\r\n\r\nb"},
        {"other characters start a new line too", [](rec::Console& c) { c.write("(\"xab\")"); c.write("(\"Ycd\")"); }, "ab\r\ncd"},
        {"0 at the first output sends one line end", [](rec::Console& c) { c.write("(\"0a\")"); }, "\r\na"},
        {"0 when pending leaves one empty line", [](rec::Console& c) { c.write("(\" a\")"); c.write("(\"0b\")"); }, "a\r\n\r\nb"},
        {"1 starts a page", [](rec::Console& c) { c.write("(\" a\")"); c.write("(\"1b\")"); }, "a\r\n\f\b \rb"},
        {"+ sends CR, the pending end is not sent", [](rec::Console& c) { c.write("(\" 1\")"); c.write("(\"+2\")"); c.write("(\" 3\")"); },
         "1\r2\r\n3"},
        {"+ at the first output", [](rec::Console& c) { c.write("(\"+a\")"); }, "\ra"},
        {"a record continues an open line, first character shown",
         [](rec::Console& c) { c.write("(\" Q? \", \\)"); c.write("(\" more\")"); c.write("(\" next\")"); }, "Q?  more\r\nnext"},
        {"the pending end is sent at the end", [](rec::Console& c) { c.write("(\" a\")"); c.end_of_program(); }, "a\r\n"},
        {"an open line is ended at the end", [](rec::Console& c) { c.write("(\" a\", \\)"); c.end_of_program(); }, "a\r\n"},
        {"nothing owed at the end", [](rec::Console& c) { c.end_of_program(); }, ""},
        {"code page 437 above 127 as UTF-8", [](rec::Console& c) { c.write("(A)", {std::string_view(" \xc9\xcd\xbb")}); },
         "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"},
        {"(/) after a read sends one end and leaves one", [](rec::Console& c) { c.read_line(); c.write("(/)"); c.write("(\" x\")"); },
         "\r\n\r\nx"},
    };
    for (const ConsoleCase& c : cases) {
        // The same input serves all cases; the one that calls read_line needs it, the others leave
        // it unread.
        host::ScriptedConsole io("answer\n");
        rec::Console con(io);
        c.steps(con);
        EXPECT_EQ(io.out, c.out) << c.what;
    }
}

TEST(CommonConsole, ReadsAfterPromptsAndPendingLines) {
    host::ScriptedConsole io("yes\n12 13\n");
    rec::Console con(io);
    con.write("(\" Continue? \", \\)");
    EXPECT_EQ(con.read_line(), "yes");  // the answer stays on the prompt's line: no line end sent
    EXPECT_EQ(io.out, "Continue? ");
    // The operator's Enter has already moved the cursor to a new line, so nothing is owed. That is
    // why count follows the prompt directly in the bytes expected below.
    EXPECT_FALSE(con.line_pending());
    con.write("(\" count\")");
    int32_t a = 0, b = 0;
    EXPECT_EQ(con.read_free({&a, &b}), rec::Status::ok);  // a pending line is ended first
    EXPECT_EQ(io.out, "Continue? count\r\n");
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 13);
    // The two input lines are used up by now. With the end branch carried, running out of input
    // comes back as a status.
    EXPECT_EQ(con.read_free({&a}, rec::end_branch), rec::Status::end);
}

TEST(CommonConsole, FixedReadFromTheConsole) {
    host::ScriptedConsole io("  5 1.25\n");
    rec::Console con(io);
    int32_t n = 0;
    float x = 0;
    // I3 takes the first three columns, "  5", and F5.2 the next five, " 1.25". The written point
    // overrides the two implied decimals. 1.25 is exact in binary, so plain equality holds.
    EXPECT_EQ(con.read("(I3, F5.2)", {&n, &x}), rec::Status::ok);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(x, 1.25f);
}

TEST(CommonConsole, WaitForEnterBytes) {
    struct {
        const char* what;
        bool pending_before;
        const char* out;
    } cases[] = {
        {"below an empty line when a line was pending", true,
         "text\r\n\r\nPress ENTER to continue \r\n\r\nnext"},
        {"at the first output", false, "\r\nPress ENTER to continue \r\n\r\nnext"},
    };
    for (const auto& c : cases) {
        // What is typed before Enter must make no difference to the bytes sent.
        for (const char* typed : {"\n", "anything typed\n"}) {
            host::ScriptedConsole io(typed);
            rec::Console con(io);
            if (c.pending_before) con.write("(\" text\")");
            // Of the two line ends before next, the second belongs to the following record: the
            // same pattern as a (/) written after a read.
            rec::wait_for_enter(con);
            con.write("(\" next\")");
            EXPECT_EQ(io.out, c.out) << c.what << " / " << typed;
        }
    }
}

// A "+" record formed directly sends the bytes of the same record written
// through its layout, for counts at and beyond the edges of the I5 field,
// after a pending line, an open line and at the first output.
TEST(CommonConsole, DirectRewriteMatchesTheLayout) {
    // I5 holds -9999 to 99999; 100000 and -10000 are the first counts that need a sixth character.
    // INT32_MIN is included because its negation does not fit in an int32_t.
    const int32_t counts[] = {0, 1, 7, 2500, 99999, 100000, -1, -9999, -10000, INT32_MAX, INT32_MIN};
    const char* texts[] = {"     forward reduction: ", " backward substitution: ", ""};
    // Three starting states: nothing sent yet, a line end held back, and a prompt left open, where
    // a record's first character is shown instead of acting as control.
    const std::function<void(rec::Console&)> before[] = {
        [](rec::Console&) {},
        [](rec::Console& c) { c.write("(\" line\")"); },
        [](rec::Console& c) { c.write("(\" Q? \", \\)"); },
    };
    for (const auto& start : before) {
        for (const char* text : texts) {
            host::ScriptedConsole direct_io, layout_io;
            rec::Console direct(direct_io), layout(layout_io);
            start(direct);
            start(layout);
            const rec::Layout form("(\"+\", \"" + std::string(text) + "\", I5)");
            // All counts go through the same two consoles, so each rewrite also starts from the
            // state the previous one left.
            for (int32_t count : counts) {
                direct.rewrite_line(text, count);
                layout.write(form, {count});
            }
            // The form without a count must match the A edit, which for the empty text is a record
            // of the control character alone.
            direct.rewrite_line(text);
            layout.write("(\"+\", A)", {std::string_view(text)});
            // A further plain record makes any difference in the held line end visible, which
            // comparing the rewrites' own bytes could miss.
            direct.write("(\" after\")");
            layout.write("(\" after\")");
            EXPECT_EQ(direct_io.out, layout_io.out) << "'" << text << "'";
        }
    }
}

}  // namespace
