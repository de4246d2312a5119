/*
 * Means, deviations, covariances, correlations and trapezoidal integrals are checked on small data
 * with exact answers. Matrices are reduced down their columns unless a dimension is given. Some
 * failures carry the message of a helper such as sum or horzcat, which shows where bad input is
 * caught.
 */
#include "tests/support/fixture.h"

namespace {

using Statistics = RuntimeTest;

TEST_F(Statistics, Mean) {
    const Array x = matrix({{1, 2, 6}, {3, 4, 8}});
    EXPECT_ARRAY_EQ(mean(sparse(x)), row({2, 3, 7}));
    EXPECT_ARRAY_EQ(mean(x, 0), row({2, 3, 7}));
    // The fraction is dropped, so 1.6 means dimension 1; rounding would give 2.
    EXPECT_ARRAY_EQ(mean(x, 1.6), row({2, 3, 7}));
    EXPECT_ARRAY_EQ(mean(x * i, 2), column({3, 5}) * i);
    EXPECT_ARRAY_EQ(mean(x, 3), x);
    EXPECT_ARRAY_EQ(mean(nop_M), NaN);
    EXPECT_FAILS(mean(x, nop_M), "sum: dim argument may not be empty");
}

TEST_F(Statistics, FlagsChooseTheDivisor) {
    // The squared deviations sum to 5. The offset 1e9 would spoil a formula that subtracts large
    // squares.
    const Array x = colon(1, 4) + 1e9;
    // A flag of -1 separates the two: cov still divides by 3, stdM by 4.
    const std::tuple<Array, double, double> divisors[] = {{0, 3, 3}, {1, 4, 4}, {-1, 3, 4}, {NaN, 3, 3}, {nop_M, 3, 3}};
    for (const auto& [flag, of_cov, of_std] : divisors) {
        EXPECT_ARRAY_EQ(cov(x, flag), 5 / of_cov);
        EXPECT_ARRAY_EQ(cov(x, nop_M, flag), 5 / of_cov);
        EXPECT_ARRAY_EQ(stdM(x, flag), std::sqrt(5 / of_std));
    }
}

TEST_F(Statistics, StandardDeviation) {
    EXPECT_ARRAY_EQ(stdM(matrix({{1, 3}, {3, 9}}), 1, 2), column({1, 3}));
    EXPECT_ARRAY_EQ(stdM(counting({3, 3, 3}), 0, 3), 9 * ones(3));
    // One value along the dimension gives 0, not 0 / 0.
    EXPECT_ARRAY_EQ(stdM(row({1, 2}), 0, 1), row({0, 0}));
    EXPECT_ARRAY_EQ(stdM(nop_M), nop_M);
    const Array of_complex = stdM(row({1, -1}) * (3 + 4 * i), 1);
    EXPECT_ARRAY_EQ(of_complex, 5);
    EXPECT_FALSE(of_complex.isc());
    EXPECT_FAILS(stdM(1, 0, -1), "std: dim argument must be positive");
}

TEST_F(Statistics, CovarianceAndCorrelation) {
    const Array x = row({1, 2, 3}), y = column({2, 0, 4});
    EXPECT_ARRAY_EQ(cov(x, y), matrix({{1, 1}, {1, 4}}));
    // The first factor is conjugated, which puts i above the diagonal and -i below.
    EXPECT_ARRAY_EQ(cov(x, y * i), complex_array(matrix({{1, 0}, {0, 4}}), matrix({{0, 1}, {-1, 0}})));
    EXPECT_ARRAY_EQ(corrcoef(x, y), matrix({{1, 0.5}, {0.5, 1}}));
    EXPECT_ARRAY_EQ(corrcoef(sparse(horzcat(y, -3 * y))), matrix({{1, -1}, {-1, 1}}));
    EXPECT_ARRAY_EQ(cov(2, 6, 1), zeros(2));
    EXPECT_ARRAY_EQ(cov(5), 0);
    EXPECT_ARRAY_EQ(cov(nop_M), nop_M);
    EXPECT_FAILS(corrcoef(x, row({1, 2})), "horzcat: # of rows different");
}

TEST_F(Statistics, TrapezoidalRule) {
    EXPECT_ARRAY_EQ(trapz(row({1, 2, 3})), 4);
    // Steps i and 2i times mean heights 1.5 and 2.5 give 6.5i.
    EXPECT_ARRAY_EQ(trapz(column({0, 1, 3}) * i, row({1, 2, 3})), 6.5 * i);
    EXPECT_ARRAY_EQ(trapz(counting({3, 2, 2})), reshape(row({4, 10, 16, 22}), 1, 2, 2));
    EXPECT_ARRAY_EQ(trapz(7), 0);
    EXPECT_ARRAY_EQ(trapz(2, 7), 0);
    EXPECT_ARRAY_EQ(trapz(nop_M), nop_M);
    EXPECT_FAILS(trapz(row({1, 2}), row({1, 2, 3})), "trapz: a,b sizes not consistent");
}

}  // namespace
