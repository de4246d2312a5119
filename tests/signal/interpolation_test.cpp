/*
 * Checks table interpolation in one, two and three dimensions with the linear, nearest and cubic
 * methods. Expected values come from small tables worked out by hand, from polynomials a method
 * must reproduce exactly, and from one-dimensional splines applied along one axis after the other.
 * The rest pins down the edges: queries outside the table, NaN and infinite entries, axes in
 * descending order, and the exact texts of the errors.
 */
#include <cmath>

#include "tests/support/fixture.h"

namespace {

using Interpolation = RuntimeTest;

const char* const methods[] = {"linear", "nearest", "cubic"};

TEST_F(Interpolation, MethodTextsSelectByOneLetter) {
    // A leading star and a leading "bi" are skipped, and the next letter selects the method in
    // either case; whatever is neither l nor n means cubic. At 2.5 the table 1, 4, 9 gives 6.5
    // linearly, 9 for the nearest and 2.5 squared = 6.25 for the cubic.
    const std::pair<const char*, double> cases[] = {{"linear", 6.5}, {"*bilinear", 6.5}, {"Linear", 6.5},
                                                    {"*NEAREST", 9}, {"bicubic", 6.25},  {"spline", 6.25},
                                                    {"bi", 6.25},    {"", 6.25}};
    for (const auto& [method, expected] : cases) {
        EXPECT_ARRAY_EQ(interp1(colon(1, 3), row({1, 4, 9}), 2.5, TM(method)), expected) << method;
    }
}

TEST_F(Interpolation, AutomeshWantsVectorsOfDifferentSizes) {
    EXPECT_TRUE(automesh(colon(1, 3), column({1, 2})));
    // One vector of a different size is enough for a mesh. Equal sizes mean single points instead,
    // and a vector along the pages does not count.
    EXPECT_TRUE(automesh(colon(1, 3), colon(1, 3), 1));
    EXPECT_FALSE(automesh(colon(1, 3), colon(1, 3)));
    EXPECT_FALSE(automesh(counting({2, 2}), colon(1, 3)));
    EXPECT_FALSE(automesh(counting({1, 1, 2}), colon(1, 3)));
}

TEST_F(Interpolation, TablesRunInEitherDirection) {
    // The queries cover nodes, inner points, a midpoint, both sides outside and NaN. At 3.5 the
    // linear value is 20 + 1.5 / 2 * 10 = 27.5.
    const Array x = row({1, 2, 4}), y = row({10, 20, 30}), xi = row({1, 1.25, 1.5, 3.5, 4, 0, 5, NAN});
    const Array linear = row({10, 12.5, 15, 27.5, 30, NAN, NAN, NAN});
    EXPECT_ARRAY_EQ(interp1(x, y, xi), linear);
    EXPECT_ARRAY_EQ(interp1q(fliplr(x), sparse(fliplr(y)), xi), linear);
    EXPECT_ARRAY_EQ(interp1(x, y, xi, TM("nearest")), row({10, 10, 20, 30, 30, NAN, NAN, NAN}));
    // A query halfway between two nodes takes the one later in the table, so 1.5 gives 20 in
    // ascending order but 10 in descending order.
    EXPECT_ARRAY_EQ(interp1(fliplr(x), fliplr(y), xi, TM("nearest")), row({10, 10, 10, 30, 30, NAN, NAN, NAN}));
    EXPECT_ARRAY_EQ(interp1(y, 2.5), 25);
    // Unlike the linear method, the spline continues beyond the table: 4 lies outside 1 to 3 and
    // still gives 16.
    EXPECT_ARRAY_EQ(interp1(row({1, 4, 9}), row({4, NAN}), TM("spline")), row({16, NAN}));
}

TEST_F(Interpolation, NodesAndPartsAreNotSpoiltByTheirNeighbours) {
    // A node must return its own entry. Computing 1e20 + 1 * (1 - 1e20) for the last one would
    // give 0 instead of 1, and a NaN neighbour with weight zero would still give NaN.
    const Array y = row({NAN, 2, INFINITY, 1e20, 1});
    EXPECT_ARRAY_EQ(interp1(y, colon(1, 5)), y);
    EXPECT_ARRAY_EQ(interp2(matrix({{NAN, 1}, {NAN, 3}}), 2, 1.5), 2);
    // Real and imaginary parts are interpolated apart, so the NaN in the imaginary part leaves the
    // real 2.5 intact.
    const Array z = interp1(complex_array(row({1, 2, 3}), row({0, 1, NAN})), row({1.5, 2.5}));
    EXPECT_ARRAY_EQ(real(z), row({1.5, 2.5}));
    EXPECT_ARRAY_EQ(imag(z), row({0.5, NAN}));
}

TEST_F(Interpolation, EveryColumnOfEveryPageIsInterpolated) {
    const Array y = counting({4, 2, 3});
    for (const char* method : methods) {
        EXPECT_ARRAY_NEAR(interp1(y, row({3, 1}), TM(method)), y(row({3, 1}), c_p, c_p), 1e-14) << method;
    }
}

TEST_F(Interpolation, RefinementHalvesTheSteps) {
    const Array z = matrix({{1, 2}, {3, 4}});
    EXPECT_ARRAY_EQ(interp2(z), matrix({{1, 1.5, 2}, {2, 2.5, 3}, {3, 3.5, 4}}));
    EXPECT_ARRAY_EQ(interp2(z, 0), z);
    EXPECT_ARRAY_EQ(interp2(z, TM("nearest")), matrix({{1, 2, 2}, {3, 4, 4}, {3, 4, 4}}));
    // A count of 2.5 acts as 2, which turns 2 points per side into 5. The negative count then
    // keeps each fourth point, which are the original ones.
    EXPECT_ARRAY_EQ(interp2(interp2(z, 2.5), -2), z);

    const Array v = counting({3, 4, 3});
    EXPECT_EQ(sizes(interp3(v)), (std::vector{5, 7, 5}));
    // The values grow linearly with each index, so the cubic method must agree with the linear
    // one.
    EXPECT_ARRAY_NEAR(interp3(v, TM("cubic")), interp3(v), 1e-14);
    EXPECT_ARRAY_EQ(interp3(interp3(v, 2), -2, TM("nearest")), v);
}

TEST_F(Interpolation, MethodsAreExactOnTheirPolynomials) {
    // The axes are unevenly spaced and y runs downwards, so neither equal steps nor ascending
    // order can be taken for granted.
    const Array x = row({-1, -0.2, 0.1, 0.7, 1}), y = row({1, 0.4, -0.5, -1}), z = row({-1, -0.6, 0, 0.1, 0.5, 1});
    const Array xi = random_matrix(3, 4), yi = random_matrix(3, 4), zi = random_matrix(3, 4);
    for (const auto& [method, degree] : {std::pair{"linear", 1}, {"cubic", 3}}) {
        const auto f = [degree = degree](const Array& a, const Array& b, const Array& c) {
            // The real part is a product of powers, one per variable, which interpolation along
            // one axis after the other reproduces. The imaginary part is a different function, so
            // mixed-up parts would show.
            return complex_array(times(power(a + 1, degree), times(power(b - 2, degree), power(c + 3, degree))), a - b);
        };
        Array X, Y, Z;
        meshgrid(x, y, i_o, X, Y);
        EXPECT_ARRAY_NEAR(interp2(X, Y, f(X, Y, 0), xi, yi, TM(method)), f(xi, yi, 0), 1e-12);
        meshgrid(x, y, z, i_o, X, Y, Z);
        const Array v = f(X, Y, Z);
        EXPECT_ARRAY_NEAR(interp3(X, Y, Z, v, xi, yi, zi, TM(method)), f(xi, yi, zi), 1e-12);
        // Vectors of different orientation span a mesh, whereas the equally shaped matrices above
        // were taken point by point.
        meshgrid(xi(1, c_p), yi(c_p, 1), zi(2, c_p), i_o, X, Y, Z);
        EXPECT_ARRAY_NEAR(interp3(x, y, z, v, xi(1, c_p), yi(c_p, 1), zi(2, c_p), TM(method)), f(X, Y, Z), 1e-12);
    }
}

TEST_F(Interpolation, CubicIsASplineThroughTheSplinesOfTheRows) {
    const Array x = row({0, 3, 1, 1.5, 4, 6}), xi = row({-1, 0.3, 3, 5, 7}), yi = column({-2, 0.5, 1.7});
    for (const Array& y : {row({0, 1, 3}), row({5, 2, 1, 0.5, 0})}) {
        const Array z = random_matrix(y.size(), x.size());
        Array across, expected;
        // The x axis is deliberately unsorted, and the queries -1 and 7 lie beyond it, so ordering
        // and extrapolation must match spline as well. Each assignment adds a row to the array,
        // which starts out empty.
        for (int r = 1; r <= z.rows(); ++r) across(r, c_p) = spline(x, z(r, c_p), xi);
        for (int c = 1; c <= xi.size(); ++c) expected(c_p, c) = spline(y, across(c_p, c), yi);
        EXPECT_ARRAY_NEAR(interp2(x, y, z, xi, yi, TM("cubic")), expected, 1e-11);
    }
}

TEST_F(Interpolation, ShortAxesUseACornerOfTheTable) {
    const Array z = counting({3, 3});
    // The 3 by 3 table is used just as far as the axes reach. At 1.5, 1.5 the mean of 1, 2, 4 and
    // 5 is 3, while 2.5 lies beyond the axis although the table has a third column.
    EXPECT_ARRAY_EQ(interp2(row({1, 2}), row({1, 2}), z, row({1.5, 2.5}), row({1.5, 1})), row({3, NAN}));
    // A table with a single row has no interval in the y direction, so the answer is NaN.
    EXPECT_ARRAY_EQ(interp2(row({1, 2, 3}), 1.5, 1), NAN);
    EXPECT_ARRAY_EQ(interp3(z, 1, 1, 1), NAN);
}

TEST_F(Interpolation, BadTablesGiveOneMessage) {
    const Array x = colon(1, 3), z = complex_array(counting({3, 3}), counting({3, 3})), cubic = TM("cubic");
    EXPECT_FAILS(interp1(x, row({1, 2}), 2), "interp1: x and y dimensions are not compatible");
    const std::string printed = take_printed();
    // The failed call is expected to print the sizes of x and y first, 1 by 3 and 1 by 2.
    // Displaying the same sizes produces the text to compare with.
    disp(row({1, 3}));
    disp(row({1, 2}));
    EXPECT_TRUE(printed.starts_with(take_printed()));

    EXPECT_FAILS(interp1(nop_M, 1), "interp1: at least two values required.");
    EXPECT_FAILS(interp1(row({1, 2}), 1, cubic), "interp1: at least three values required.");
    EXPECT_FAILS(interp1(row({1, 2, 1}), z, 1, cubic), "The data abscissae should be distinct.");
    EXPECT_FAILS(interp2(z, counting({2, 2}), z), "interp2: xi and yi are not same size.");
    EXPECT_FAILS(interp3(z, z, z, 1), "interp2: xi and yi are not same size.");
    EXPECT_FAILS(interp2(column({1, 2})), "interp2: at least two values required.");
    EXPECT_FAILS(interp3(counting({2, 1, 2})), "interp3: at least two values required.");
    EXPECT_FAILS(interp3(z, cubic), "interp1: at least three values required.");
    EXPECT_FAILS(interp2(x, x, counting({3, 4}), 1, 1, cubic), "interp1: x and y dimensions are not compatible");
    for (const char* method : methods) {
        EXPECT_FAILS(interp2(x, x, x, 1, 1, TM(method)), "interp2: grid and table dimensions are not compatible");
        EXPECT_FAILS(interp3(x, x, x, z, 1, 1, 1, TM(method)), "interp3: grid and table dimensions are not compatible");
    }
    // Fifteen refinements turn 3 points per side into 2 * 32768 + 1 = 65537, over 4e9 elements in
    // all.
    EXPECT_FAILS(interp2(z, 15), "Out of memory!");
    EXPECT_FAILS(interp3(z, INFINITY), "Out of memory!");
    // A row and a column span a mesh, here of 2.5e9 points.
    EXPECT_FAILS(interp2(z, zeros(1, 50000), zeros(50000, 1)), "Out of memory!");
}

}  // namespace
