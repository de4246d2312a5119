/*
 * Piecewise polynomials travel between these functions as one packed row. mkpp builds the row from
 * breaks and coefficients, unmkpp takes it apart, and ppval evaluates it at given points. spline
 * yields such a row, or the values themselves when points are passed too.
 */
#include <cmath>

#include "tests/support/fixture.h"

namespace {

using Splines = RuntimeTest;

TEST_F(Splines, FormPacksAndUnpacks) {
    const Array pp = mkpp(column({0, 1, 2}), sparse(row({1, 2, 3, 4})));
    // After 10 and 1 come the piece count 2, the three breaks, the coefficient count 2 and the
    // coefficients column by column, so piece one is 1, 3 and piece two is 2, 4.
    EXPECT_ARRAY_EQ(pp, row({10, 1, 2, 0, 1, 2, 2, 1, 2, 3, 4}));
    Array breaks = pp, coefs, l, k;
    unmkpp(breaks, i_o, breaks, coefs, l, k);
    EXPECT_ARRAY_EQ(breaks, row({0, 1, 2}));
    EXPECT_ARRAY_EQ(coefs, matrix({{1, 3}, {2, 4}}));
    EXPECT_ARRAY_EQ(horzcat(l, k), row({2, 2}));

    EXPECT_FAILS(mkpp(row({0, 1, 2}), row({1, 2, 3})), "mkpp: wrong size of input arguments");
    EXPECT_FAILS(mkpp(5, row({1, 2})), "mkpp: wrong size of input arguments");
    EXPECT_FAILS(mkpp(row({0, 1}), nop_M), "mkpp: wrong size of input arguments");
}

TEST_F(Splines, MalformedFormsAreRefused) {
    for (const Array& pp : {row({11, 1, 1, 0, 1, 1, 5}), row({10, 1, 1, 0, 1, 2, 5}), row({10, 1, 1.5, 0, 1, 1, 5}),
                            row({10, 1, 1e300, 0, 1, 1, 5}), row({10, 1, 1, 0, 1, NAN, 5}), row({10, 1, 0, 0, 1, 5}),
                            Array(10), Array()}) {
        // The 7 must survive, since a refused form leaves this output unwritten.
        Array breaks = 7, rest;
        EXPECT_FAILS(unmkpp(named("pp", pp), i_o, breaks, rest, rest, rest), "pp is not proper piecewise polynomial");
        EXPECT_ARRAY_EQ(breaks, 7);
        EXPECT_FAILS(ppval(pp, 1), "? is not proper piecewise polynomial");
    }
}

TEST_F(Splines, EachPointFindsItsOwnPiece) {
    const Array pp = mkpp(row({0, 1, 2}), row({1, 2, 3, 4}));
    // Powers count from a piece's left break, and the end pieces extend outward: 3 gives 2 * (3 -
    // 1) + 4 = 8.
    EXPECT_ARRAY_EQ(ppval(pp, row({3, NAN, -1, 0, 0.5, 1, 2})), row({8, NAN, 2, 3, 3.5, 4, 6}));
    EXPECT_ARRAY_EQ(ppval(pp, counting({2, 1, 2, 2})), 2 * counting({2, 1, 2, 2}) + 2);
    EXPECT_ARRAY_EQ(ppval(pp, nop_M), nop_M);
    EXPECT_ARRAY_EQ(ppval(pp, complex_array(1.5, 1)), complex_array(5, 2));

    // With unordered breaks the first one above the point ends the search: for 3 that is 5, hence
    // piece one.
    const Array disordered = mkpp(row({0, 5, 1, 2, 7, 9}), row({1, 2, 3, 4, 5}));
    EXPECT_ARRAY_EQ(ppval(disordered, row({3, 6, 8, NAN})), row({1, 4, 5, NAN}));
}

TEST_F(Splines, FewPointsGiveOnePiece) {
    EXPECT_ARRAY_EQ(spline(row({1, 2}), row({3, 5})), mkpp(row({1, 2}), row({2, 3})));
    // Three points give the parabola (x - 1)^2 + 2 (x - 1) + 1 on one piece, without a break at 2.
    EXPECT_ARRAY_EQ(spline(row({3, 1, 2}), column({9, 1, 4})), mkpp(row({1, 3}), row({1, 2, 1})));
}

TEST_F(Splines, ReproduceComplexCubicsThroughUnsortedPoints) {
    const auto cubic = [](const Array& x) { return complex_array(power(x, 3) - 2 * x + 1, power(x - 1, 3)); };
    const Array xi = 3 * random_matrix(4, 5);
    for (const Array& x : {row({3, 1, 2, 4}), row({0.5, -2, 0.51, 3, 1, -1.25, 2})}) {
        EXPECT_ARRAY_NEAR(spline(x, cubic(x), xi), cubic(xi), 1e-11);
    }
}

TEST_F(Splines, AgreeWithSciPy) {
    // CubicSpline([0, 0.1, 1, 2.5, 2.6, 7], [1, -2, 0.5, 3, 2, -1])([-1, 0.05, 0.7, 2, 2.55, 5, 8])
    const Array expected = row({114.08748083089418, -0.6327175455939572, -3.539686703927603, 5.870197866015514,
                                2.516906011178284, -33.39538420592368, 68.45357590966108});
    EXPECT_ARRAY_NEAR(
        spline(row({0, 0.1, 1, 2.5, 2.6, 7}), row({1, -2, 0.5, 3, 2, -1}), row({-1, 0.05, 0.7, 2, 2.55, 5, 8})),
        expected, 1e-12);
}

TEST_F(Splines, BadDataGiveOneMessage) {
    EXPECT_FAILS(spline(5, 1, 2), "There should be at least two data points.");
    EXPECT_FAILS(spline(row({1, 2, 1, 3}), colon(1, 4), 2), "The data abscissae should be distinct.");
    // Four elements are not enough: the 2 by 2 matrix is refused because it is no vector.
    for (const Array& y : {colon(1, 3), counting({4, 2}), counting({2, 2})}) {
        EXPECT_FAILS(spline(colon(1, 4), y, 2), "Abscissa and ordinate vector should be of the same length.");
    }
}

}  // namespace
