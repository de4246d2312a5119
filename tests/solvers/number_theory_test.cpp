// Permutations, combinations, primes, common divisors and rational approximations.
#include <cstdint>
#include <numeric>

#include "tests/support/fixture.h"

namespace {

using NumberTheory = RuntimeTest;

TEST_F(NumberTheory, PermutationsRunFromReversedToGivenOrder) {
    EXPECT_ARRAY_EQ(perms(row({1, 2, 3})), matrix({{3, 2, 1}, {2, 3, 1}, {3, 1, 2}, {1, 3, 2}, {2, 1, 3}, {1, 2, 3}}));
    EXPECT_ARRAY_EQ(perms(sparse(column({0, 5}))), matrix({{5, 0}, {0, 5}}));
    EXPECT_ARRAY_EQ(perms(i), i);
    EXPECT_TRUE(perms(TM("ab")).isstr());
    EXPECT_ARRAY_EQ(perms(nop_M), nop_M);
    // 12! rows of 12 doubles would take about 46 GB, so the request must end in a report.
    EXPECT_FAILS(perms(ones(1, 12)), "Out of memory!");
}

TEST_F(NumberTheory, CombinationsAreInLexicographicOrder) {
    const Array v = row({10, 20, 30, 40});
    EXPECT_ARRAY_EQ(nchoosek(v, 2), matrix({{10, 20}, {10, 30}, {10, 40}, {20, 30}, {20, 40}, {30, 40}}));
    EXPECT_ARRAY_EQ(nchoosek(v, 1), column({10, 20, 30, 40}));
    // A fractional count is cut to 4, which takes the whole vector; 5 is more than there are
    // elements and gives an empty result.
    EXPECT_ARRAY_EQ(nchoosek(v, 4.5), v);
    for (const double k : {-1.0, 0.0, 5.0, qv_nan()}) EXPECT_ARRAY_EQ(nchoosek(v, k), nop_M) << k;
    EXPECT_FAILS(nchoosek(ones(1, 40), 20), "Out of memory!");
}

TEST_F(NumberTheory, BinomialCoefficientsAreExactWhileTheyFit) {
    // One row of Pascal's triangle, updated in place. The largest entry, 64 over 32, is about
    // 1.8e18 and fits into 64 bits.
    std::vector<std::uint64_t> triangle(65);
    triangle[0] = 1;
    for (int m = 1; m < 65; ++m) {
        // Going down from m keeps triangle[k - 1] at its value from the previous row when it is
        // added; going up would add the new one.
        for (int k = m; k >= 1; --k) {
            const double exact = static_cast<double>(triangle[k] += triangle[k - 1]);
            // Below 2^53 every integer is a double, so no error is allowed; beyond that rounding
            // is.
            EXPECT_ARRAY_NEAR(nchoosek(m, k), exact, exact < 0x1p53 ? 0 : 1e-15) << m << ' ' << k;
        }
    }
    // Fractions are cut off, so 5.9 over 2.9 is 5 over 2 = 10. A negative m follows the product
    // formula: (-3)(-4)(-5) / 6 = -10.
    const double cases[][3] = {{5.9, 2.9, 10}, {5, 0, 1},    {5, -1, 0},    {3, 2000, 0},
                               {3e9, 1, 3e9},  {-3, 3, -10}, {-1, 2000, 1}, {1e300, 1e299, INFINITY},
                               {NAN, 2, NAN}};
    for (const auto& [m, k, expected] : cases) EXPECT_ARRAY_EQ(nchoosek(m, k), expected) << m << ' ' << k;
    // The result is just below the largest double, about 1.8e308, so a product that is divided
    // only afterwards would overflow on the way.
    EXPECT_ARRAY_NEAR(nchoosek(1029, 514), 1.429820686498904e308, 1e-13);
}

TEST_F(NumberTheory, FactorsAscend) {
    EXPECT_ARRAY_EQ(factor(1260), row({2, 2, 3, 3, 5, 7}));
    EXPECT_ARRAY_EQ(factor(0x1p53 - 1), row({6361, 69431, 20394401}));
    // A double of this size is an odd number below 2^53 times a power of 2, so multiplying its
    // factors together again loses nothing.
    EXPECT_ARRAY_EQ(prod(factor(1e300)), 1e300);
    // Primes come back unchanged, and so do 1, 0, negative, fractional and non-finite values,
    // which have no factors to give.
    for (const double x : {0x1p53 - 111, 2.0, 1.0, 0.0, -6.0, 12.5, qv_inf(), qv_nan()}) EXPECT_ARRAY_EQ(factor(x), x);
    EXPECT_ARRAY_EQ(factor(nop_M), nop_M);
    EXPECT_FAILS(factor(row({4, 6})), "factor: n not scalar");
}

TEST_F(NumberTheory, PrimesStopAtTheLimit) {
    EXPECT_ARRAY_EQ(primes(2), 2);
    EXPECT_ARRAY_EQ(primes(10.5), row({2, 3, 5, 7}));
    // The limit 25 is the square of a prime, the case where a sieve that stops one divisor too
    // early would let 25 through.
    EXPECT_ARRAY_EQ(primes(25), primes(23));
    EXPECT_EQ(primes(1e6).size(), 78498);
    // Limits below 2 and NaN give an empty result, whereas an empty limit is an error.
    for (const Array& n : {one_M, NaN, sparse(0)}) EXPECT_ARRAY_EQ(primes(n), nop_M);
    EXPECT_FAILS(primes(nop_M), "primes: n not scalar");
    EXPECT_FAILS(primes(Inf), "Out of memory!");
}

TEST_F(NumberTheory, EachElementIsTestedByItsOwnValue) {
    EXPECT_ARRAY_EQ(isprime(row({2, 4, 7.5, -3, INFINITY, NAN, 11, 1, 1e300})), row({1, 0, 0, 0, 0, 0, 1, 0, 0}));
    // The first two are composite, but pass the strong test for the first four and the first eight primes.
    EXPECT_ARRAY_EQ(isprime(row({3215031751, 341550071728321, 0x1p53 - 111})), row({0, 0, 1}));
    const Array together = isprime(counting({10, 10, 20}));
    EXPECT_EQ(sizes(together), (std::vector{10, 10, 20}));
    // 2000 numbers tested in one call must agree with each tested alone, in case the two take
    // different ways.
    for (int n = 1; n <= together.size(); ++n) EXPECT_EQ(isprime(n).r(), together.r(n)) << n;
    EXPECT_ARRAY_EQ(isprime(nop_M), 0);
}

TEST_F(NumberTheory, GreatestDivisorsComeWithTheirCombination) {
    Array g, c, d;
    // c and d satisfy a * c + b * d = g: 12 * -1 + 18 * 1 = 6 and -4 * 1 + 6 * 1 = 2. The results
    // take the shape of the first argument, and an infinite element gives NaN in all three.
    gcd(row({12, 0, -4, 0, INFINITY}), sparse(column({18, 5, 6, 0, 2})), i_o, g, c, d);
    EXPECT_ARRAY_EQ(g, row({6, 5, 2, 0, NAN}));
    EXPECT_ARRAY_EQ(c, row({-1, 0, 1, 0, NAN}));
    EXPECT_ARRAY_EQ(d, row({1, 1, 1, 0, NAN}));
    EXPECT_ARRAY_EQ(gcd(0x1p60, 3), 1);
    EXPECT_FAILS(gcd(row({1, 2}), 3), "gcd: a is different size from b");
}

TEST_F(NumberTheory, LeastMultiplesKeepTheSignAndDoNotRound) {
    EXPECT_ARRAY_EQ(lcm(row({4, -4, 0, 0}), row({6, 6, 0, 3})), row({12, -12, 0, 0}));
    // The product of the two numbers is about 1.2e26, far above 2^53, so multiplying before
    // dividing by the common divisor would round.
    EXPECT_ARRAY_EQ(lcm(32026978335100, 3660226095440), static_cast<double>(std::lcm(32026978335100, 3660226095440)));
    EXPECT_FAILS(lcm(named("a", row({1, 2})), named("b", column({1, 2}))), ".*: wrong dimensions of: a, b");
    // A scalar is not spread here, and the refusal carries the name of gcd.
    EXPECT_FAILS(lcm(row({1, 2}), 3), "gcd: a is different size from b");
}

TEST_F(NumberTheory, RationalApproximations) {
    Array n, d;
    rat(pi, i_o, n, d);
    EXPECT_ARRAY_EQ((BR(n), d), row({355, 113}));
    // 22/7 is off by about 0.0013, within 0.01, while 3 is off by 0.14.
    rat(pi, 0.01, i_o, n, d);
    EXPECT_ARRAY_EQ((BR(n), d), row({22, 7}));
    rat(sparse(row({0.5, -0.75, 2, 0, -INFINITY, NAN})), i_o, n, d);
    // Infinity is written as -1/0 or 1/0 by its sign, and NaN as 0/0.
    EXPECT_ARRAY_EQ(n, row({1, -3, 2, 0, -1, 0}));
    EXPECT_ARRAY_EQ(d, row({2, 4, 1, 1, 0, 0}));
    // Both parts share one denominator: 1/4 and -1/6 become 3/12 and -2/12.
    rat(complex_array(0.25, -1.0 / 6), i_o, n, d);
    EXPECT_ARRAY_EQ(n, complex_array(3, -2));
    EXPECT_ARRAY_EQ(d, 12);
    // A tolerance that is not positive asks for as much as a double holds, and the search must
    // still end.
    for (const double tolerance : {0.0, -1.0, qv_nan()}) {
        rat(0.11714084185001972, tolerance, i_o, n, d);
        EXPECT_NEAR(n.r() / d.r(), 0.11714084185001972, 1e-16);
    }
}

}  // namespace
