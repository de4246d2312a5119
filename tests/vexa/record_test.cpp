/*
 * Checks that a miniM copy is independent of its source, that rows become text within a given
 * buffer, and that misuse is reported.
 */
#include "tests/vexa/engine_fixture.h"

using namespace engine;
using Record = RuntimeTest;

TEST_F(Record, CopiesShareNothing) {
    miniM original = array({2, 1, 2}, {1, 2, 3, 4});
    miniM copy;
    copy = original;
    original.r(2, 1, 2) = 9;
    original.release();
    EXPECT_EQ(original.ndims, -1);
    EXPECT_EQ(copy.ndims, 3);
    EXPECT_EQ(elements_of(copy), (Numbers{1, 2, 3, 4}));
    // addr counts from zero and accepts the offset one past the last of the four elements.
    EXPECT_EQ(copy.addr(4), copy.data + 4);
}

TEST_F(Record, WritesRowsAsTexts) {
    char text[4];
    miniM("abcdef").to_string(text, sizeof text);
    EXPECT_STREQ(text, "abc");
    // Values lie column by column, so row 2 starts with 2.5, which fills the three characters
    // before the terminator.
    array({2, 2}, {1, 2.5, 3, 4}).to_string(2, text, sizeof text);
    EXPECT_STREQ(text, "2.5");
    // Characters count as signed: 0xe9 is 233, and 233 - 256 = -23.
    EXPECT_EQ(miniM("\xe9").r(1), -23);
}

TEST_F(Record, ReportsMisuse) {
    miniM record(1, 2);
    char text[4];
    EXPECT_REPORTS(record.addr(3), "miniM addr: offset out of range.");
    EXPECT_REPORTS(record.r(3), "miniM.r: r out of range");
    EXPECT_REPORTS(record.r(1, 3), "miniM.r: c out of range");
    EXPECT_REPORTS(record.r(1, 1, 2), "miniM.r: z out of range");
    EXPECT_REPORTS(record.size(5), "miniM::size: dim out of range");
    EXPECT_REPORTS(record.to_string(2, text, sizeof text), "miniM::to_string: row out of range");
    EXPECT_REPORTS(array({65536, 65536}, {}), "Out of memory!");
    EXPECT_ENDS_PROCESS(&record, "miniM operator & called");
}
