/*
 * Checks conversions between numbers and their written digits, in both directions and for scalars,
 * matrices and cells. Most tests list results beside the expected values and compare them in one
 * loop. Base conversions are also run there and back.
 */
#include "tests/textio/texts.h"

namespace {

using Numerals = RuntimeTest;

TEST_F(Numerals, NumbersBecomeRowsOfText) {
    // Four significant digits are the default, and the exact tie in 12345 goes to the even digit,
    // giving 1.234e+04. A precision of Inf spells out the stored double, which is not quite 0.1.
    const std::pair<Array, std::string> cases[] = {
        {num2str(pi), "3.142"},
        {num2str(12345), "1.234e+04"},
        {num2str(1.23456, 2), "1.2"},
        {num2str(2.6, -3), "3"},
        {num2str(0.1, Inf), "0.1000000000000000055511151231257827021181583404541015625"},
        {num2str(row({-INFINITY, -NAN, 0})), "-Inf NaN 0"},
        {num2str(complex_array(row({1, 3, 5, 1}), row({-2, 4, 0, NAN}))), "1-2i 3+4i 5 1+NaNi"},
        {num2str(TM("abc")), "abc"},
        {int2str(row({2.7, -2.7, NAN, 3e9})), "2 -2 NaN 3000000000"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_TEXT(actual, expected);
    EXPECT_TEXT(num2str(sparse(matrix({{1, 0}, {30, 4}}))), text_rows({"1 0 ", "30 4"}));
    EXPECT_TEXT(int2str(column({1, 20})), text_rows({"1 ", "20"}));
    EXPECT_ARRAY_EQ(num2str(nop_M), nop_M);
}

TEST_F(Numerals, Str2numReadsTheLeadingNumber) {
    const std::pair<const char*, Array> cases[] = {
        {" +3.5abc", 3.5}, {"1e3 2", 1000},  {"2e", 2},     {"-inf", -INFINITY}, {"1e999", Inf}, {"1e-999", 0},
        {"info", nop_M},   {"[1 2]", nop_M}, {"  ", nop_M}, {"", nop_M},         {".", nop_M}};
    for (const auto& [s, expected] : cases) EXPECT_ARRAY_EQ(str2num(TM(s)), expected) << s;
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(str2num(5), 0), "str2num: input is not a string");
}

TEST_F(Numerals, DigitsAreExactAtEveryMagnitude) {
    const std::pair<Array, std::string> cases[] = {
        {dec2bin(0), "0"},
        {dec2bin(5.9, 8), "00000101"},
        {dec2hex(255, 1), "FF"},
        {dec2base(35, 36), "Z"},
        {dec2base(124, 5), "444"},
        {dec2bin(0x1p49), "1" + std::string(49, '0')},
        {dec2base(1e15, 10), "1000000000000000"},
        {dec2base(0x1p100, 10), "1267650600228229401496703205376"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_TEXT(actual, expected);
    EXPECT_TEXT(dec2bin(row({1, 4})), text_rows({"001", "100"}));
    EXPECT_TEXT(dec2bin(nop_M, 4), "");
}

TEST_F(Numerals, Dec2baseRefusesWhatHasNoDigits) {
    // NAN and INFINITY are floats and a braced list must have one element type, hence the F on the
    // literal.
    for (const double x : {-1.0F, NAN, INFINITY})
        EXPECT_FAILS(dec2bin(x), "dec2base: x must be finite and not negative");
    for (const double base : {1.0F, 37.0F, NAN}) EXPECT_FAILS(dec2base(5, base), "dec2base: base must be 2 to 36");
    EXPECT_FAILS(dec2bin(row({1, 2}), Inf), "Out of memory!");
}

TEST_F(Numerals, Base2decIgnoresPaddingButNotInnerBlanks) {
    EXPECT_ARRAY_EQ(hex2dec(texts({"a", "10", "fF"})), column({10, 16, 255}));
    // The inner blank holds a place as a 0 would: 1*4 + 0*2 + 1 = 5. On the next line the 9 keeps
    // its full value in base 2: 1*2 + 9 = 11.
    EXPECT_ARRAY_EQ(bin2dec(TM("1 1")), 5);
    EXPECT_ARRAY_EQ(bin2dec(TM("19")), 11);
    // Place values beyond 2^1023 overflow to Inf, and Inf times a leading 0 would be NaN, so long
    // padding must not spoil the sum.
    EXPECT_ARRAY_EQ(bin2dec(dec2bin(3, 20000)), 3);
    const Array numbers = column({0, 6, 48, 0x1p53 - 1});
    EXPECT_ARRAY_EQ(base2dec(dec2base(numbers, 7), 7), numbers);
}

TEST_F(Numerals, Hex2numReadsTheBitsOfEachRow) {
    // Digits fill the 16 places from the left: "3ff" stands for 3ff0000000000000, which is 1.
    // Digits after the sixteenth are ignored, and "40zz" counts as 40 followed by zeros.
    EXPECT_ARRAY_EQ(hex2num(texts({"400921fb54442d18ff", "3ff", "C", "40zz"})), column({M_PI, 1, -2, 2}));
}

}  // namespace
