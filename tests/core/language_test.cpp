/*
 * Checks the functions behind the language's statements, such as forsize and forelem for loops,
 * deal and clear, along with assertions, eval and functions for time, spacing and files. In a loop
 * forsize gives the number of columns, and forelem puts the one asked for, counted from 1, into
 * the variable without touching earlier copies of it. The scratch directory lets the exist test
 * make its own file.
 */
#include <cmath>

#include "tests/support/fixture.h"

namespace {

using Language = ScratchDirectoryTest;

TEST_F(Language, AForLoopVisitsTheColumnsOfAllPages) {
    // The pages are walked one after another, so the 2 x 1 x 3 array has three columns and the
    // second is 3, 4. The variable starts as a mask to show that the loop takes that mark off.
    Array x = counting({2, 1, 3}), variable = mask(column({0, 1}));
    ASSERT_EQ(forsize(x), 3);
    forelem(variable, x, 2);
    const Array earlier = variable;
    forelem(variable, x, 3);
    EXPECT_ARRAY_EQ(earlier, column({3, 4}));
    EXPECT_ARRAY_EQ(variable, column({5, 6}));
    EXPECT_FALSE(variable.islogical());
    EXPECT_ENDS_PROCESS(forelem(variable, x, 4), "row or col out of matrix");

    Array letters = TM("ab"), thin = sparse(complex_array(row({0, 1}), row({0, 2})));
    forelem(variable, letters, 2);
    EXPECT_TRUE(variable.isstr());
    forelem(variable, thin, 2);
    EXPECT_ARRAY_EQ(variable, complex_array(1, 2));
    EXPECT_EQ(forsize(nop_M), 0);
}

TEST_F(Language, AForLoopOverARowLeavesTheCopiesOfItsVariable) {
    Array x = row({1, 2, 3}), letters = TM("ab"), variable = zeros(1, 2);
    // Deletes the second element, so the variable is a single zero when sharing copies it. A loop
    // that wrote its number in place would change sharing, and later number.
    variable(2) = nop_M;
    const Array sharing = variable;
    forelem(variable, x, 2);
    const Array number = variable;
    forelem(variable, x, 3);
    EXPECT_ARRAY_EQ(sharing, 0);
    EXPECT_ARRAY_EQ(number, 2);
    EXPECT_ARRAY_EQ(variable, 3);
    forelem(variable, letters, 1);
    EXPECT_TRUE(variable.isstr());
    EXPECT_ARRAY_EQ(variable, 'a');
    EXPECT_ENDS_PROCESS(forelem(variable, x, 0), "row or col out of matrix");
}

TEST_F(Language, DealAndClearReachEveryVariable) {
    Array a, b, c = row({0, 0});
    // The third value goes to element 2 of c, which becomes 0, 3.
    deal(cell_row({1, 2, 3}), i_o, a, b, c(Array(2)));
    EXPECT_ARRAY_EQ((BR(a), b, c), row({1, 2, 0, 3}));
    // A list of one cell gives its value to every output.
    deal(cell_row({7}), i_o, a, b);
    EXPECT_ARRAY_EQ(b, 7);
    EXPECT_ENDS_PROCESS(deal(cell_row({1, 2}), i_o, a, b, c), "idx out of matrix");
    clear(a, b, c);
    EXPECT_TRUE(isempty(a) && isempty(b) && isempty(c));
}

TEST_F(Language, AssertionsNameEachFailedTest) {
    mbintrealscalar(named("v", row({1.5, 2})));
    // The first failed test does not stop the second, so one call leaves two reports.
    EXPECT_EQ(take_errors(),
              std::vector<std::string>({"mbintrealscalar: v not integer", "mbintrealscalar: v not scalar"}));
    EXPECT_REPORTS(mbvector(counting({2, 2})), "mbvector: ? not vector");
    mbintrealvector(row({1, 2}));
    EXPECT_EQ(text(nargchk(1, 2, 3)), "too many input arguments");
    EXPECT_EQ(text(nargchk(1, 2, 0)), "too few input arguments");
    EXPECT_TRUE(isempty(nargchk(1, 2, 1)));
}

TEST_F(Language, EvalKnowsBracketedNumbers) {
    // Two numbers in brackets are read as real and imaginary part. A bare 7 is not understood, and
    // with a second string that one is evaluated instead.
    EXPECT_ARRAY_EQ(eval(TM("[2 3]")), complex_array(2, 3));
    EXPECT_TRUE(eval(TM("7")).issamename(x_Mp));
    EXPECT_ARRAY_EQ(eval(TM("7"), TM("[8]")), 8);
}

TEST_F(Language, ElapsedTimeFollowsTheCalendar) {
    // Two seconds around midnight plus February 29 of a leap year: 2 + 86400 = 86402.
    EXPECT_ARRAY_EQ(etime(row({2000, 3, 1, 0, 0, 1}), row({2000, 2, 28, 23, 59, 59})), 86402);
    EXPECT_ARRAY_EQ(etime(row({2100, 1, 1, 0, 0, 0}), sparse(row({1970, 1, 1, 0, 0, 0}))), 4102444800.0);
    EXPECT_ARRAY_EQ(etime(row({NAN, 1, 1, 0, 0, 0}), clockM()), NaN);
    EXPECT_FAILS(etime(row({1, 2}), clockM()), "etime: t1 or t0 not 1x6");
}

TEST_F(Language, SpacedNumbersEndWhereAsked) {
    EXPECT_ARRAY_EQ(linspace(0.0, 1, 5), row({0, 0.25, 0.5, 0.75, 1}));
    // Compared exactly: the last element must be the end itself and not a sum of rounded steps.
    EXPECT_EQ(linspace(0.1, 0.9, 7).r(7), 0.9);
    EXPECT_ARRAY_EQ(linspace(0.0, 1, 1), 1);
    // The distance between the ends, 2e308, overflows a double, yet the middle must come out as 0.
    EXPECT_ARRAY_EQ(linspace(-1e308, 1e308, 3), row({-1e308, 0, 1e308}));
    EXPECT_ARRAY_NEAR(linspace(1.5e308, -1.5e308, 5), row({1.5e308, 0.75e308, 0, -0.75e308, -1.5e308}), 1e293);
    // An end of pi is special: the numbers run to pi and not to 10 to the power pi.
    EXPECT_ARRAY_NEAR(logspace(0.0, pi, 3), row({1, std::sqrt(M_PI), M_PI}), 1e-15);
    EXPECT_FAILS(linspace(0.0, 1, Inf), "Out of memory!");
    Array fraction, exponent;
    log2(row({8, 0.5, -3, INFINITY}), i_o, fraction, exponent);
    // Each number is fraction times 2 to the exponent: 8 = 0.5 * 2^4 and -3 = -0.75 * 2^2.
    // Infinity keeps exponent 0.
    EXPECT_ARRAY_EQ((BR(fraction), semi, exponent), matrix({{0.5, 0.5, -0.75, INFINITY}, {4, 0, 2, 0}}));
}

TEST_F(Language, ExistFindsFilesButNotDirectories) {
    write_file("script.m", "");
    EXPECT_ARRAY_EQ(exist(TM("script")), 2);
    EXPECT_ARRAY_EQ(exist(TM(".")), 0.0);
    EXPECT_FAILS(exist(1), "exist: argument is not string");
}

}  // namespace
