/*
 * Checks the functions that classify, compare, search, cut, pad and join texts. Inputs are single
 * rows, character matrices, cells of texts and, in places, plain or sparse numbers, since texts
 * are arrays of codes. Some tests also look at the flags of a result or at an argument after the
 * call, because equal values alone would not show a lost flag or an overwritten input.
 */
#include <cstring>

#include "tests/textio/texts.h"

namespace {

using Strings = RuntimeTest;

TEST_F(Strings, CharacterClassesAreMasks) {
    // The characters sit at the edges of the classes: @ and [ enclose A to Z, the backquote and {
    // enclose a to z, and \x0e follows \r directly.
    const Array s = TM("@AZ[`az{ \t\r\x0e");
    EXPECT_ARRAY_EQ(isletter(s), row({0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
    // The weights keep the two masks apart: 1 is upper case, 2 is lower case, and a character in
    // both would show as 3.
    EXPECT_ARRAY_EQ(isupper(s) + islower(s) * 2, row({0, 1, 1, 0, 0, 2, 2, 0, 0, 0, 0, 0}));
    EXPECT_ARRAY_EQ(isspace(s), row({0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}));
    EXPECT_TRUE(isspace(s).islogical() && !isspace(s).isstr());
    EXPECT_ARRAY_EQ(isletter(sparse(row({0, 65, 7}))), row({0, 1, 0}));
}

TEST_F(Strings, ChangingCaseLeavesTheArgumentAlone) {
    const Array s = text_rows({"aB1", "Zz_"});
    EXPECT_TEXT(lower(s), text_rows({"ab1", "zz_"}));
    EXPECT_TEXT(upper(s), text_rows({"AB1", "ZZ_"}));
    // Reading s again shows that neither call changed the case in place.
    EXPECT_TEXT(s, text_rows({"aB1", "Zz_"}));
    EXPECT_TEXT(upper(texts({"ab", "Cd"})).r(2), "CD");
}

TEST_F(Strings, ComparisonsGiveMasksOnlyWhenTheyLookAtCharacters) {
    Array pages = setstr(counting({1, 2, 2})), other_pages = pages;
    // Writing to the copy must leave pages as it was, or the two would still compare as equal.
    // Code 4 becomes 9, on a page after the first.
    other_pages(4) = 9;
    // Empty texts, numbers and counts below 1 are decided without looking at characters, so their
    // result is a plain number and not a mask. For matrices the count of strncmp means columns:
    // with 1, the rows "ab" and "cd" fail against "ax" and "xd" because c differs from x.
    const struct {
        Array result;
        double truth;
        bool is_mask;
    } cases[] = {
        {strcmp(TM("abc"), TM("abc")), 1, true},
        {strcmp(TM("abc"), TM("abc ")), 0, true},
        {strcmp(TM("ab"), text_rows({"a", "b"})), 0, true},
        {strcmp(pages, pages), 1, true},
        {strcmp(pages, other_pages), 0, true},
        {strcmp(TM(""), TM("")), 1, false},
        {strcmp(TM("a"), TM("")), 0, false},
        {strcmp(TM("a"), 97), 0, false},
        {strcmpi(TM("Color"), TM("COLOR")), 1, true},
        {strncmp(TM("abcdef"), TM("abcxy"), 3), 1, true},
        {strncmp(TM("ab"), TM("abc"), 3), 0, true},
        {strncmp(text_rows({"ab", "cd"}), text_rows({"ax", "xd"}), 1), 0, true},
        {strncmp(TM("a"), TM("a"), 0), 0, false},
        {strncmp(TM("a"), TM("b"), -1), 0, false},
        {strncmpi(TM("ABx"), TM("aby"), 2), 1, true},
    };
    for (const auto& test : cases) {
        // The pointer difference is the index of the case. It is valid only because test is a
        // reference into the array and not a copy.
        SCOPED_TRACE(&test - cases);
        EXPECT_ARRAY_EQ(test.result, test.truth);
        EXPECT_EQ(test.result.islogical(), test.is_mask);
    }
}

TEST_F(Strings, LiteralZerosAreValuesNotNullTexts) {
    EXPECT_ARRAY_EQ(Array((BR(strcmp(0, 0)), strncmp(0, 0, 2.0))), row({0, 0}));
    EXPECT_ARRAY_EQ(strcat(0, 0), strcat(Array(0), Array(0)));
    EXPECT_ARRAY_EQ(strtok(0, 0), strtok(Array(0), Array(0)));
}

TEST_F(Strings, CellsCompareElementByElement) {
    // A single text is compared with each element, and so is a cell of one element on the next
    // line. Otherwise the sizes must agree.
    EXPECT_ARRAY_EQ(strcmp(texts({"a", "b"}), TM("a")), row({1, 0}));
    EXPECT_ARRAY_EQ(strcmpi(texts({"B"}), texts({"a", "b", ""})), row({0, 1, 0}));
    EXPECT_TRUE(strncmp(texts({"ab", "cd"}), texts({"ax", "xd"}), 1).islogical());
    EXPECT_FAILS(strcmp(named("p", texts({"a", "b"})), named("q", texts({"a", "b", "c"}))),
                 "strcmp: p and q are of different size");
    EXPECT_FAILS(strcmp(TM("a")), "strcmp does not accept 1 input");
    EXPECT_FAILS(strrep(TM("a"), TM("b")), "strrep does not accept 2 inputs");
}

TEST_F(Strings, StrmatchFindsPrefixesOrWholeRows) {
    const Array rows = text_rows({"abc", "xab", "ab "});
    // Blanks at the end of the pattern do not count, so "ab " also finds "abc". In the exact
    // search below, the padding of the row "ab " is ignored in the same way.
    EXPECT_ARRAY_EQ(strmatch(TM("ab "), rows), column({1, 3}));
    EXPECT_ARRAY_EQ(strmatch(TM("ab"), rows, TM("exact")), 3);
    EXPECT_ARRAY_EQ(strmatch(TM("abcd"), rows, 1), nop_M);
    EXPECT_ARRAY_EQ(strmatch(TM("a"), texts({"abc", "", "a"})), column({1, 3}));
}

TEST_F(Strings, FindstrCountsOverlapsInTheLongerText) {
    // The shorter text is the one searched for, whichever argument it is. Matches may overlap:
    // "aa" is in "aaab" at 1 and at 2.
    EXPECT_ARRAY_EQ(findstr(TM("aa"), TM("aaab")), row({1, 2}));
    EXPECT_ARRAY_EQ(findstr(row({0, 1, 0, 1}), sparse(row({0, 1}))), row({1, 3}));
    EXPECT_ARRAY_EQ(findstr(TM("abc"), TM("x")), nop_M);
    EXPECT_ARRAY_EQ(findstr(TM("abc"), TM("")), nop_M);
}

TEST_F(Strings, StrrepReplacesFromLeftToRight) {
    // Here matches do not overlap, and replaced text is not searched again: "aa" with a replaced
    // by "aa" stops at four letters. An empty pattern changes nothing.
    const char* cases[][4] = {{"abcabc", "bc", "X", "aXaX"}, {"aaab", "aa", "", "ab"}, {"ab", "abc", "X", "ab"},
                              {"aa", "a", "aa", "aaaa"},     {"ab", "", "X", "ab"},    {"ab", "ab", "", ""}};
    for (const auto& [s, from, to, expected] : cases) EXPECT_TEXT(strrep(TM(s), TM(from), TM(to)), expected);
    EXPECT_TEXT(strrep(texts({"ab", "bb"}), TM("b"), TM("c")).r(2), "cc");
}

TEST_F(Strings, StrtokMayOverwriteItsArgumentWithTheRest) {
    Array token, rest = TM(" \thello world");
    for (const auto& [first, remainder] : {std::pair{"hello", " world"}, {"world", ""}, {"", ""}}) {
        // The variable rest is input and output at once, so the input has to stay intact until the
        // token is cut. The remainder keeps its leading delimiter, which the next round skips.
        strtok(rest, i_o, token, rest);
        EXPECT_TEXT(token, first);
        EXPECT_TEXT(rest, remainder);
    }
    EXPECT_TEXT(strtok(TM(";a b,c"), TM(",;")), "a b");
}

// Codes are delimiters by equality: -0 is 0, NaN is none, and a complex code is one only with its imaginary part.
TEST_F(Strings, StrtokComparesCodesAsNumbers) {
    Array token, rest;
    strtok(row({NAN, 0, 5}), row({-0.0, NAN, 9}), i_o, token, rest);
    EXPECT_ARRAY_EQ(token, NaN);
    EXPECT_ARRAY_EQ(rest, row({0, 5}));
    const Array text = complex_array(row({1, 2, 3}), row({0, 1, 0}));
    EXPECT_ARRAY_EQ(strtok(text, complex_array(2, 1)), 1);
    EXPECT_ARRAY_EQ(strtok(text, 2), text);
    // The delimiters are the range 10, 9, down to 2. The leading 5 is skipped, 1 is no delimiter
    // and becomes the token, and 9 begins the rest.
    strtok(row({5, 1, 9, 1}), colon(10, -1, 2), i_o, token, rest);
    EXPECT_ARRAY_EQ(token, 1);
    EXPECT_ARRAY_EQ(rest, row({9, 1}));
}

TEST_F(Strings, BlanksTakesOneSizeOrTwo) {
    EXPECT_TEXT(blanks(2.6), "   ");
    EXPECT_TEXT(blanks(2, 3), text_rows({"   ", "   "}));
    EXPECT_TEXT(blanks(-1), "");
    EXPECT_ARRAY_EQ(blanks(nop_M), nop_M);
    EXPECT_FAILS(blanks(1e6, 1e6), "Out of memory!");
}

TEST_F(Strings, DeblankStripsVectorsAndWholeColumns) {
    EXPECT_TEXT(deblank(text_row(" a\0b\t  "s)), " ab\t");
    EXPECT_TEXT(deblank(TM("  ")), "");
    // A single column is a vector too, so it loses its blank last row.
    EXPECT_TEXT(deblank(text_rows({"a", "b", " "})), text_rows({"a", "b"}));
    EXPECT_TEXT(deblank_leading(TM("  ab ")), "ab ");
    EXPECT_TEXT(deblank(texts({"a ", "b  "})).r(2), "b");

    const Array block = text_rows({" a   ", "\0bc\0 "s});
    // In a matrix a column goes only if it is blank or zero in each row. Columns 4 and 5 qualify,
    // while the third stays because of the c.
    EXPECT_TEXT(deblank(block), text_rows({" a ", "\0bc"s}));
    EXPECT_TEXT(deblank_leading(block), text_rows({"a   ", "bc\0 "s}));
    EXPECT_TEXT(deblank(blanks(2, 2)), "");
}

TEST_F(Strings, StrjustMovesEachRow) {
    const Array s = text_rows({"a   ", "    ", " b c"});
    EXPECT_TEXT(strjust(s), text_rows({"   a", "    ", " b c"}));
    EXPECT_TEXT(strjust(s, TM("left")), text_rows({"a   ", "    ", "b c "}));
    // With an odd number of blanks the extra one goes to the right: three blanks around "a" become
    // one before and two after.
    EXPECT_TEXT(strjust(s, TM("Center")), text_rows({" a  ", "    ", "b c "}));
}

TEST_F(Strings, StrcatKeepsBlanksAndRepeatsSingleRows) {
    const Array two = text_rows({"ab", "cd"});
    EXPECT_TEXT(strcat(TM("a "), TM("b")), "a b");
    // Single rows are repeated to the height of the matrix, and the empty text adds nothing. Two
    // matrices of unequal height, as below, cannot be joined.
    EXPECT_TEXT(strcat((CL(TM("x")), TM(""), two, TM("y"), TM("z"))), text_rows({"xabyz", "xcdyz"}));
    EXPECT_FAILS(strcat((CL(two), blanks(3, 1), TM("y"), TM("z"))), "horzcat: # of rows different");
}

TEST_F(Strings, OnlyStr2matKeepsEmptyTextsAsRows) {
    EXPECT_TEXT(strvcat(texts({"a", "", "bcd", "", "ef"})), text_rows({"a  ", "bcd", "ef "}));
    EXPECT_TEXT(str2mat(texts({"a", "", "bc"})), text_rows({"a ", "  ", "bc"}));
    // Two empty texts still need a row each, so the result is one blank wide. A single one, as on
    // the next line, stays empty.
    EXPECT_TEXT(str2mat(TM(""), TM("")), text_rows({" ", " "}));
    EXPECT_TEXT(str2mat(texts({""})), "");
    EXPECT_ARRAY_EQ(str2mat(nop_MM), nop_M);
}

}  // namespace
