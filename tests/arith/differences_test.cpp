// Differences, gradients, the Laplacian and triangular parts.
#include "tests/support/fixture.h"

namespace {

using Differences = RuntimeTest;
using Triangles = RuntimeTest;

TEST_F(Differences, RepeatedAlongAnyDimension) {
    const Array squares = row({1, 4, 9, 16});
    EXPECT_ARRAY_EQ(diff(squares), row({3, 5, 7}));
    EXPECT_ARRAY_EQ(diff(squares, nop_M), row({3, 5, 7}));
    EXPECT_ARRAY_EQ(diff(squares, 2.9), row({2, 2}));
    EXPECT_ARRAY_EQ(diff(squares, sparse(0)), squares);
    EXPECT_ARRAY_EQ(diff(sparse(complex_array(squares, -squares))), complex_array(row({3, 5, 7}), row({-3, -5, -7})));
    // The first difference runs down the columns and leaves the row {1, 3, 7}. The second then
    // runs along that row, as its first dimension has only one element left.
    EXPECT_ARRAY_EQ(diff(matrix({{1, 2, 4}, {2, 5, 11}}), 2), row({2, 4}));
    EXPECT_ARRAY_EQ(diff(counting({2, 3, 2}), 1, 2), 2 + 0 * counting({2, 2, 2}));
    EXPECT_EQ(diff(squares, 1, 1).size(), 0);
    EXPECT_EQ(diff(squares, Inf).size(), 0);
    EXPECT_FAILS(diff(squares, 3, nop_M), "diff: dim argument may not be empty");
}

TEST_F(Differences, GradientOfVectors) {
    const Array squares = row({1, 4, 9, 16});
    EXPECT_ARRAY_EQ(gradient(squares), row({3, 4, 6, 7}));
    EXPECT_ARRAY_EQ(gradient(column({1, 4, 9, 16}), 2), column({1.5, 2, 3, 3.5}));
    // The vector gives positions, not steps: inside, (9 - 1) / (4 - 0) = 2 and (16 - 4) / (5 - 1)
    // = 3, with one-sided differences at the ends.
    EXPECT_ARRAY_EQ(gradient(squares, sparse(row({0, 1, 4, 5}))), row({3, 2, 3, 7}));
    EXPECT_ARRAY_EQ(gradient(squares, 1 + i), row({3, 4, 6, 7}));
    // Each part is differenced and divided on its own, so the infinite imaginary part leaves the
    // real part at 1 instead of turning it into NaN.
    EXPECT_ARRAY_EQ(gradient(complex_array(row({1, 2}), row({0, INFINITY}))),
                    complex_array(row({1, 1}), row({INFINITY, INFINITY})));
    EXPECT_ARRAY_EQ(gradient(5), zero_M);
    EXPECT_FAILS(gradient(squares, row({0, 1, 3})),
                 "gradient: increment vector must be scalar or same length as the corresponding dimension");
}

TEST_F(Differences, GradientOutputsGoAlongRowsColumnsAndPages) {
    const Array one = 1 + 0 * counting({2, 3, 2});
    Array x = counting({2, 3, 2}), gy, gz;
    // The steps belong to columns, then rows: 2 / 4 = 0.5 and 1 / 0.5 = 2. No step is given for
    // the pages, and the first one serves again: 6 / 4 = 1.5. The input doubles as the first
    // output.
    gradient(x, 4, 0.5, i_o, x, gy, gz);
    EXPECT_ARRAY_EQ(x, 0.5 * one);
    EXPECT_ARRAY_EQ(gy, 2 * one);
    EXPECT_ARRAY_EQ(gz, 1.5 * one);

    gradient(column({1, 3}), i_o, x, gy);
    EXPECT_ARRAY_EQ(x, column({0, 0}));
    EXPECT_ARRAY_EQ(gy, column({2, 2}));
}

TEST_F(Differences, Del2IsExactForQuadraticsOnAnyGrid) {
    const Array x = row({0, 1, 3, 3.5}), y = column({1, 1.5, 2});
    const Array u = ones(3, 1) * power(x, 2) + 3 * power(y, 2) * ones(1, 4);
    // The second derivatives are 2 and 6, and for a matrix their sum is divided by 4. The uneven x
    // grid must not disturb this.
    EXPECT_ARRAY_NEAR(del2(u, x, 0.5), (2 + 6) / 4.0 * ones(3, 4), 1e-14);
    EXPECT_ARRAY_EQ(del2(row({1, 4, 9, 16})), 0.5 * ones(1, 4));
    // Inside, (0 - 2 * 0 + 8) / 4 / 4 = 0.5 and its mirror -0.5; with only two inner points, each
    // end repeats its neighbour.
    EXPECT_ARRAY_EQ(del2(column({0, 0, 8, 8}), 2, 100), column({0.5, 0.5, -0.5, -0.5}));
    // The divisor is twice the number of dimensions, so three dimensions give 2 / 6.
    EXPECT_ARRAY_EQ(del2(power(counting({1, 1, 3}), 2)), 1 / 3.0 + 0 * counting({1, 1, 3}));
    EXPECT_ARRAY_EQ(del2(power(counting({3, 1, 1, 3}), 2)), 0.25 + 0 * counting({3, 1, 1, 3}));
    EXPECT_REPORTS(EXPECT_EQ(del2(u, x, x).size(), 0),
                   "del2: increment vector must be scalar or same length as the corresponding dimension");
}

TEST_F(Triangles, ThePartsOfAnyDiagonalMakeUpTheMatrix) {
    const Array a = matrix({{1, 2, 3}, {4, 5, 6}});
    EXPECT_ARRAY_EQ(tril(a), matrix({{1, 0, 0}, {4, 5, 0}}));
    EXPECT_ARRAY_EQ(triu(a, 1.7), matrix({{0, 2, 3}, {0, 0, 6}}));
    const Array z = random_matrix(4, 6, true);
    for (double k : {-1e300, -4.0, -1.0, 0.0, 2.0, 5.0, 1e300}) {
        // At 1e300 adding 1 changes nothing, yet the sum still holds, because one part is then the
        // whole matrix and the other is zero.
        EXPECT_ARRAY_EQ(tril(z, k) + triu(z, k + 1), z);
        EXPECT_ARRAY_EQ(tril(sparse(z), sparse(k)), tril(z, k));
        // Elements outside the triangle must be dropped from sparse storage, not kept as stored
        // zeros.
        EXPECT_EQ(triu(sparse(z), k).getnnz(), sparse(triu(z, k)).getnnz());
    }
}

TEST_F(Triangles, TheResultIsAPlainMatrix) {
    // The pages are laid side by side first, so the 2x1x2 array is treated as {{1, 3}, {2, 4}}.
    EXPECT_ARRAY_EQ(triu(counting({2, 1, 2})), matrix({{1, 3}, {0, 4}}));
    EXPECT_FALSE(tril(TM("ab")).isstr());
    EXPECT_EQ(tril(nop_M).size(), 0);
    EXPECT_ENDS_PROCESS(tril(one_M, nop_M), "matrix is empty");
}

}  // namespace
