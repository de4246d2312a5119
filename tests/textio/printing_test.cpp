/*
 * Checks formatted output to texts, to the console and to files. Tables of format, arguments and
 * expected text go through one helper, which calls sprintf with the arguments gathered in a cell.
 * Other tests compare the results with the C library, try long and random formats, and look at
 * what reaches the console or a file. The backslash escapes are doubled here because sprintf
 * itself has to translate them.
 */
#include <cstdio>
#include <random>

#include "tests/textio/texts.h"

namespace {

using Printing = FileTest;

// The initializer_list does not own its arrays. They live until the end of the call that the
// braces are written in, so a Case must not be kept longer.
struct Case {
    const char* format;
    std::initializer_list<Array> values;
    std::string expected;
};

void expect_printed(std::initializer_list<Case> cases) {
    for (const auto& [format, values, expected] : cases) {
        EXPECT_TEXT(sprintf(TM(format), cell_row(values)), expected) << format;
    }
}

TEST_F(Printing, TheFormatCyclesOverAllArguments) {
    // Values are taken column by column, and the format starts again while some are left. Text in
    // front of a numeric conversion appears only if there is a value for it: with 1, 2, 3 the last
    // round of "%d %d" prints the 3 but not the blank after it.
    expect_printed({
        {"%5.2f\\n", {matrix({{1, 3}, {2, 4}})}, " 1.00\n 2.00\n 3.00\n 4.00\n"},
        {"%d,%d;", {1, row({2, 3}), nop_M, l_M, 4}, "1,2;3,4;"},
        {"%d %d\\n", {row({1, 2, 3})}, "1 2\n3"},
        {"x=%d\\n", {nop_M}, ""},
        {"hello\\n", {row({1, 2})}, "hello\n"},
        {"%g ", {sparse(row({0, 2})), i}, "0 2 0 "},
        {"%d<%n>", {row({1, 2})}, "1<>"},
    });
}

TEST_F(Printing, ATextConversionTakesTheRestOfOneArgument) {
    // After one character has gone to %c, %s takes what remains of the same argument, so "abc"
    // gives a-bc. Without a value %s prints as empty. A zero code ends the text, which leaves only
    // the H of 72, 0, 105.
    expect_printed({
        {"%s\\n", {TM("abc")}, "abc\n"},
        {"%s\\n", {TM("a"), TM(""), TM("b")}, "a\n\nb\n"},
        {"%d %s\\n", {5, TM("ab")}, "5 ab\n"},
        {"%s=%d", {TM("ab"), 5}, "ab=5"},
        {"%c-%s", {TM("abc")}, "a-bc"},
        {"%d[%s]", {5}, "5[]"},
        {"%d[%s]%d", {5}, "5["},
        {"%5s|%-5s|%.1s|%3c", {TM("ab"), TM("cd"), TM("ef"), 65.9}, "   ab|cd   |e|  A"},
        {"%s|%c|", {row({72, 0, 105}), 0}, "H||"},
        {"%s", {TM("\xe9")}, "\xe9"},
    });
}

TEST_F(Printing, IntegersHaveSixtyFourBits) {
    // A negative value wraps at 32 bits if it fits there (-1 gives 4294967295), else at 64. Beyond
    // 64 bits the digits are exact and the sign is kept. %bx and %tx show the bits of a double and
    // a float with the lowest digit first: 3FF0000000000000 becomes 0000000000000FF3.
    expect_printed({
        {"%d %i %D %ld", {2.7, -2.7, 3e9, -0x1p63}, "2 -2 3000000000 -9223372036854775808"},
        {"%d %22u", {1e20, 0x1p63}, "100000000000000000000    9223372036854775808"},
        {"%x %X %#o %u %x", {255, 255, 8, -1, -0x1p32}, "ff FF 010 4294967295 ffffffff00000000"},
        {"%x %X %o|%#x|%-21x|%.20x|%022X",
         {0x1p64, 1e20, 0x1p64, 0x1p70, -0x1p64, 0x1p64, -1e20},
         "10000000000000000 56BC75E2D63100000 2000000000000000000000|0x400000000000000000|-10000000000000000   "
         "|00010000000000000000|-000056BC75E2D63100000"},
        {"%05d|%-4d|%+d|%.3d", {-42, 7, 7, 7}, "-0042|7   |+7|007"},
        {"a%bx b%tx", {1, 1}, "a0000000000000FF3 b000008F3"},
    });
}

TEST_F(Printing, InfAndNanHaveOneSpelling) {
    // The zero flag does not apply to these words: %06G pads -Inf with blanks.
    expect_printed({
        {"x=%d %x", {Inf, NaN}, "x=Inf NaN"},
        {"info %f nan", {Inf}, "info Inf nan"},
        {"%E|%06G|%-5g|", {Inf, -INFINITY, -NAN}, "Inf|  -Inf|NaN  |"},
    });
}

TEST_F(Printing, StarsTakeValuesAndStrayPercentSignsAreText) {
    // Stars use up values like conversions do. In "a%*d" the 3 becomes the width, nothing is left
    // to print, and the "a" goes too. A negative width justifies to the left.
    expect_printed({
        {"%*.*f|%*d|", {6, 2, pi, -3, 1}, "  3.14|1  |"},
        {"a%*d", {3}, ""},
        {"%d%%done", {5}, "5%done"},
        {"% s %[ %lld %d%", {5}, "% s %[ %lld 5%"},
        {"\\t\\q\\\\%d\\", {1}, "\tq\\1"},
    });
    EXPECT_TEXT(sprintf(TM("100%% %d\\n")), "100% %d\n");
}

TEST_F(Printing, RealsAgreeWithTheCLibrary) {
    std::mt19937 random;
    for (const char* format : {"%g", "%.0g", "%.17g", "%e", "%.0f", "%-12.3f", "%10.2e", "%+08.2f", "%#g", "%G"}) {
        for (int k = 0; k < 200; ++k) {
            // The generator has its default seed, so each run sees the same values. Subtracting
            // 100.0 rather than 100 keeps the unsigned remainder from wrapping below zero.
            const double value = std::ldexp(static_cast<int>(random() % 2001) - 1000, random() % 300 - 100.0);
            char expected[400];
            std::snprintf(expected, sizeof expected, format, value);
            ASSERT_EQ(text(sprintf(TM(format), CL(value))), expected) << format;
        }
    }
}

TEST_F(Printing, NothingIsCutToABuffer) {
    std::string format(3000, '.'), expected = format;
    for (int k = 0; k < 100; ++k) format += "%d", expected += '1';
    EXPECT_TEXT(sprintf(text_row(format), ones(1, 100)), expected);
    EXPECT_EQ(sprintf(TM("%40000.35000f%s"), (CL(1), blanks(50000))).size(), 90000);
    EXPECT_FAILS(sprintf(TM("%99999999999d"), CL(1)), "Out of memory!");
    EXPECT_FAILS(sprintf(TM("%.*f"), (CL(Inf), 1)), "Out of memory!");
}

TEST_F(Printing, NoFormatIsHarmful) {
    // Percent signs, stars, dots and backslashes are repeated so that random formats of up to six
    // characters often contain conversions.
    const std::string alphabet = "%%%%**..\\\\019-+# lbtnpscdxfG[$";
    std::mt19937 random;
    for (int k = 0; k < 3000; ++k) {
        std::string format(random() % 7, ' ');
        for (char& character : format) character = alphabet[random() % alphabet.size()];
        EXPECT_TRUE(sprintf(text_row(format), (CL(3), TM("ab"), -7.5, nop_M)).isstr()) << format;
        EXPECT_LE(sscanf(TM("12 ab%-.5e"), text_row(format)).size(), 40) << format;
    }
}

TEST_F(Printing, TheConsoleGetsAllButFilesAndStandardInput) {
    fprintf(TM("a%%\\n"));
    fprintf(TM("%s\\n"), TM("b"));
    fprintf(TM("%d%d%d"), 1, (CL(2), 3));
    printf(TM("<%d>"), CL(4));
    EXPECT_ARRAY_EQ(fprintf(stderrM(), TM("c")), 0);
    EXPECT_ARRAY_EQ(fprintf(stdinM(), TM("dropped")), 0);
    fprintf(stdoutM(), TM("Value: %d\\n"));
    EXPECT_EQ(take_printed(), "a%\nb\n123<4>c");
}

TEST_F(Printing, ALiteralZeroIsAValueNotANullFormatOrStream) {
    // A literal 0 also converts to a null pointer in C++, so the output for explicit arrays serves
    // as the reference for the bare zeros.
    printf(Array(0)), fprintf(Array(0), Array(0)), puts(Array(0));
    const std::string printed = take_printed();
    printf(0), fprintf(0, 0), puts(0);
    EXPECT_EQ(take_printed(), printed);
}

TEST_F(Printing, AFileGetsTheBytesOrTheCallFails) {
    const Array fid = fopen(TM("out"), TM("wt"));
    EXPECT_ARRAY_EQ(fprintf(fid, TM("%d\\n"), row({1, 2})), 0);
    fclose(fid);
    EXPECT_EQ(read_file("out"), "1\n2\n");
    EXPECT_FAILS(fprintf(fid, TM("x")), "Fid not opened.");
    EXPECT_ARRAY_EQ(fprintf(fopen(TM("out")), TM("x")), -1);
    // On Linux /dev/full can be opened, but writing to it fails for lack of space. The long text
    // is meant to get past the stream's buffer while the call is still running.
    EXPECT_ARRAY_EQ(fprintf(fopen(TM("/dev/full"), TM("w")), TM("%s"), blanks(1e5)), -1);
}

}  // namespace
