// Ranges and grids.
#include <cfloat>

#include "tests/support/fixture.h"

namespace {

using Ranges = RuntimeTest;

TEST_F(Ranges, HaveTheExpectedElements) {
    EXPECT_ARRAY_EQ(colon(1, 2, 6), row({1, 3, 5}));
    EXPECT_ARRAY_EQ(colon(5, -2, 1), row({5, 3, 1}));
    EXPECT_ARRAY_EQ(colon(2, 5, 2), 2);
    EXPECT_ARRAY_EQ(colon(1.5, 3.9), row({1.5, 2.5, 3.5}));
    // With two arguments the end is not stretched to a nearby whole step, unlike the form with a
    // step, which reaches the same limit as its fourth element.
    EXPECT_ARRAY_EQ(colon(0, 2.99999999999), row({0, 1, 2}));
    // Only the first element of each argument counts.
    EXPECT_ARRAY_EQ(colon(row({1, 9}), sparse(2), row({5, 9})), row({1, 3, 5}));
    EXPECT_ARRAY_NEAR(colon(1e308, 3e307, 1.6e308), row({1e308, 1.3e308, 1.6e308}), 1e-15);
}

TEST_F(Ranges, EndExactlyAndAreSymmetric) {
    // Adding up steps would miss the limit, as 3 * 0.1 is slightly more than 0.3 in doubles.
    EXPECT_EQ(colon(0, 0.1, 0.3).r(4), 0.3);
    EXPECT_EQ(colon(1, -0.1, 0.1).r(10), 0.1);
    EXPECT_EQ(colon(0, 1, 2.99999999999).r(4), 2.99999999999);
    const Array x = colon(1, 0.1, 2);
    // The sums must be exactly 3, so elements at equal distances from the two ends carry matching
    // rounding.
    EXPECT_ARRAY_EQ(x + fliplr(x), 3 * ones(1, 11));
}

// The distance between the limits overflows in each of these cases, as 1.5e308 - (-1.5e308) does,
// so the number of steps cannot come from a plain subtraction. An infinite step leaves just the
// start.
TEST_F(Ranges, SpanTheWholeLineOfDoubles) {
    const double most = DBL_MAX;
    const std::tuple<double, double, double, Array> cases[] = {
        {-1e308, 1e308, 1e308, row({-1e308, 0, 1e308})},
        {1e308, -1e308, -1e308, row({1e308, 0, -1e308})},
        {-1.5e308, 1e308, 1.5e308, row({-1.5e308, -0.5e308, 0.5e308, 1.5e308})},
        {-1e308, 1e308, 1.7e308, row({-1e308, 0, 1e308})},
        {-most, most, most, row({-most, 0, most})},
        {-most, 0.5 * most, most, row({-most, -0.5 * most, 0, 0.5 * most, most})},
        {-most, INFINITY, most, -most},
    };
    for (const auto& [a, step, b, expected] : cases) EXPECT_ARRAY_EQ(colon(a, step, b), expected) << a << ":" << step;
}

TEST_F(Ranges, AreEmptyOrRefusedWhenTheyLeadNowhere) {
    // Among these are a step of zero, a step away from the limit, NaN, and an infinite limit,
    // which gives an empty range instead of a refusal for memory.
    for (const Array& range : {colon(3, 1), colon(1, Inf), colon(NaN, 1), colon(1, nop_M), colon(1, -1, 5),
                               colon(5, 1, 1), colon(3, 0, 5), colon(1, NaN, 1), colon(1, 1, Inf), colon(NaN, -1, 5)}) {
        EXPECT_TRUE(isempty(range));
    }
    EXPECT_FAILS(colon(1, 3e9), "Out of memory!");
    EXPECT_FAILS(colon(0, 1e-300, 1), "Out of memory!");
}

TEST_F(Ranges, GridsRepeatTheirAxes) {
    Array x = column({1, 2, 3}), y = row({10, 11}), X, Y, Z;
    meshdom(x, y, i_o, X, Y);
    // meshdom lists y from the top down, so its largest value comes first.
    EXPECT_ARRAY_EQ(Y, matrix({{11, 11, 11}, {10, 10, 10}}));
    ndgrid(x, y, colon(1, 4), i_o, X, Y, Z);
    // The weights 1, 3 and 6 are the strides of a 3-by-2-by-4 array, so the three grids together
    // must spell out each element's position.
    EXPECT_ARRAY_EQ(X + 3 * (Y - 10) + 6 * (Z - 1), counting({3, 2, 4}));
    EXPECT_ARRAY_EQ(ndgrid(x, y), X(c_p, c_p, 1));
    // The outputs are the inputs in swapped places, so both axes must be read before either grid
    // is stored.
    meshgrid(x, y, i_o, y, x);
    EXPECT_ARRAY_EQ(y, matrix({{1, 2, 3}, {1, 2, 3}}));
    EXPECT_ARRAY_EQ(x, matrix({{10, 10, 10}, {11, 11, 11}}));
    meshgrid(colon(1, 3), nop_M, i_o, X, Y);
    EXPECT_TRUE(isempty(X) && isempty(Y));
    // One axis serves for both directions, which asks for 2.5e9 elements.
    EXPECT_REPORTS(meshgrid(colon(1, 5e4), i_o, X, Y), "Out of memory!");
}

TEST_F(Ranges, PeaksIsTheSumOfThreeGaussians) {
    const auto height = [](double x, double y) {
        const auto bell = [](double u, double v) { return std::exp(-u * u - v * v); };
        return 3 * (1 - x) * (1 - x) * bell(x, y + 1) - 10 * (x / 5 - std::pow(x, 3) - std::pow(y, 5)) * bell(x, y) -
               bell(x + 1, y) / 3;
    };
    EXPECT_EQ(sizes(peaks()), std::vector({49, 49}));
    // Five points from -3 to 3 lie 1.5 apart. Row 2 is y = -1.5 and column 4 is x = 1.5.
    EXPECT_NEAR(peaks(5).r(2, 4), height(1.5, -1.5), 1e-14);
    EXPECT_ARRAY_NEAR(peaks(1), height(-3, -3), 1e-14);
    EXPECT_TRUE(isempty(peaks(0)));

    Array x = 0.5, y = -1, z;
    // The grids come back into the swapped inputs, so afterwards x holds -1 and y holds 0.5.
    EXPECT_ARRAY_NEAR(peaks(x, y, i_o, y, x, z), height(0.5, -1), 1e-14);
    EXPECT_ARRAY_EQ(horzcat(x, y), row({-1, 0.5}));
}

}  // namespace
