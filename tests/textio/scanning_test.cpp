/*
 * Checks formatted input from texts and from files. One table of inputs is read through sscanf and
 * again through fscanf from a file of the same bytes, and both must give the same column of
 * values. Further tests cover the size argument, the extra outputs, the position where a file is
 * left, and the way back from printed digits to the same doubles.
 */
#include <cstdio>

#include "tests/textio/texts.h"

namespace {

using Scanning = FileTest;

TEST_F(Scanning, TextsAndFilesGiveTheSameValues) {
    // Characters come back as signed codes, so byte e9 is 233 - 256 = -23. Widths split digits:
    // "123451.25" under %2d%3d%3f gives 12, 345 and 1.2, then 5 in the next round. The s suffix
    // keeps the zero byte inside its input.
    const struct {
        std::string input;
        const char* format;
        std::vector<double> expected;
    } cases[] = {
        {"1,2", "%d,%d", {1, 2}},
        {"1 , 2;3,4", "%d ,%d;", {1, 2, 3, 4}},
        {"1 2 x 3", "%d", {1, 2}},
        {"3.5 abc", "%f%s", {3.5, 'a', 'b', 'c'}},
        {"-.5e1 5.E-1 +2 1e", "%g", {-5, 0.5, 2, 1}},
        {"Inf -infinity NaN info", "%f", {INFINITY, -INFINITY, NAN}},
        {"3eggs", "%fe%c", {3, 'g'}},
        {"123451.25", "%2d%3d%3f", {12, 345, 1.2, 5}},
        {"9007199254740992 -3000000000", "%d", {0x1p53, -3e9}},
        {"0x1F 017 19 ff 17", "%i%i%i%x%o", {31, 15, 19, 255, 15}},
        {"2*3", "%d*%d", {2, 3}},
        {"a 1 b 2", "%*s%d", {1, 2}},
        {"5 % 6%", "%d%%", {5, 6}},
        {"1 a\0\xe9z"s, "%d%4c", {1, ' ', 'a', 0, -23}},
        {"7 8", "%d;", {7, 8}},
        {"ab 12", "ab%n%d", {2, 12}},
        {"xyz", "abc", {}},
        {"1 2 x", "%*d", {}},
        {"", "%d", {}},
    };
    for (const auto& [input, format, expected] : cases) {
        EXPECT_ARRAY_EQ(sscanf(text_row(input), TM(format)), column(expected)) << format;
        // Each round rewrites the same file. Identifiers from earlier rounds stay open until the
        // fixture's destructor closes them.
        EXPECT_ARRAY_EQ(fscanf(open_holding(input), TM(format)), column(expected)) << format;
    }
}

TEST_F(Scanning, ALiteralZeroIsAValueNotANullFormatOrStream) {
    EXPECT_ARRAY_EQ(sscanf(0, 0), sscanf(Array(0), Array(0)));
    EXPECT_ARRAY_EQ(fscanf(0, 0), fscanf(Array(0), Array(0)));
}

TEST_F(Scanning, TheSizeLimitsItemsAndShapesValues) {
    // A matrix is filled by columns, and with an open second size the last column is completed
    // with 0. An open first size leaves a plain column.
    const std::pair<Array, Array> cases[] = {
        {2, column({1, 2})},
        {9, column({1, 2, 3, 4, 5})},
        {row({2, 2}), matrix({{1, 3}, {2, 4}})},
        {row({2, INFINITY}), matrix({{1, 3, 5}, {2, 4, 0}})},
        {row({INFINITY, 2}), column({1, 2, 3, 4, 5})},
        {row({0, 2}), nop_M},
        {row({-1, -2}), nop_M},
        {NaN, nop_M},
    };
    for (const auto& [size, expected] : cases) EXPECT_ARRAY_EQ(sscanf(TM("1 2 3 4 5"), TM("%d"), size), expected);
    // The size limits conversions, not values: %d and %s are two items but yield four values.
    EXPECT_ARRAY_EQ(sscanf(TM("1 abc 2"), TM("%d%s"), 2), column({1, 'a', 'b', 'c'}));
    EXPECT_FAILS(sscanf(TM("12"), TM("%d"), named("n", row({1, 2, 3}))), "scanf: size n is not one or two elements");
}

TEST_F(Scanning, CharactersAloneGiveATextAndTheOutputsSayHowFarItWent) {
    Array a, count, message, next;
    sscanf(TM("abc de f"), TM("%s"), 2, i_o, a, count, message, next);
    EXPECT_TEXT(a, "abcde");
    EXPECT_ARRAY_EQ(count, 5);
    EXPECT_TEXT(message, "");
    // Positions count from 1: "abc de" takes six characters, so reading would go on at the
    // seventh.
    EXPECT_ARRAY_EQ(next, 7);
    EXPECT_TEXT(sscanf(text_rows({"ace", "bdf"}), TM("%c")), "abcdef");
}

TEST_F(Scanning, AFileGoesOnAtTheFirstCharacterNotConsumed) {
    const Array fid = open_holding("12e+x infinite\n4");
    EXPECT_ARRAY_EQ(fscanf(fid, TM("%f")), 12);
    // The "e+" looks like an exponent until the x arrives, so both characters have to be given
    // back, not just one.
    EXPECT_ARRAY_EQ(ftell(fid), 2);
    EXPECT_ARRAY_EQ(fscanf(fid, TM("e+x%f")), nop_M);
    EXPECT_TEXT(fgetl(fid), "infinite");
    EXPECT_ARRAY_EQ(fscanf(fid, TM("%d")), 4);
    EXPECT_ARRAY_EQ(feof(fid), 1);
}

TEST_F(Scanning, SeventeenDigitsRestoreEveryBit) {
    // Seventeen significant digits are enough to tell any two doubles apart, which makes exact
    // equality a fair demand.
    const Array x = random_matrix(3000, 1), printed = sprintf(TM("%.17g\\n"), x);
    EXPECT_ARRAY_EQ(sscanf(printed, TM("%f")), x);
    EXPECT_ARRAY_EQ(fscanf(open_holding(text(printed)), TM("%f")), x);
}

}  // namespace
