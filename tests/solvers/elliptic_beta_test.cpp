// The elliptic functions and the relatives of the beta function, over arrays.
#include <numbers>

#include "tests/support/fixture.h"

namespace {

using EllipticBeta = RuntimeTest;

TEST_F(EllipticBeta, JacobiFunctionsAtTheQuarterPeriod) {
    // At the quarter period u = K(m) the functions are known: sn is 1, cn is 0 and dn is sqrt(1 -
    // m). For m = 0.36 dn is sqrt(0.64) = 0.8, for 0.96 it is 0.2.
    const Array m = sparse(matrix({{0, 0.36}, {0.64, 0.96}}));
    Array sn, cn, dn;
    // The second argument is the same m strung out by c_p, so the shapes differ while the counts
    // agree; the results take the 2 by 2 shape of the first argument.
    ellipj(ellipke(m), m(c_p), i_o, sn, cn, dn);
    EXPECT_ARRAY_NEAR(sn, ones(2), 1e-15);
    EXPECT_ARRAY_NEAR(cn, zeros(2), 1e-15);
    EXPECT_ARRAY_NEAR(dn, matrix({{1, 0.8}, {0.6, 0.2}}), 1e-15);
}

TEST_F(EllipticBeta, CompleteIntegralsObeyLegendresRelation) {
    Array k, e;
    ellipke(row({0.25, 0.75}), i_o, k, e);
    // The relation needs parameters that add up to 1, as 0.25 and 0.75 do. It ties both integrals
    // together without any reference values.
    EXPECT_NEAR(e.r(1) * k.r(2) + e.r(2) * k.r(1) - k.r(1) * k.r(2), std::numbers::pi / 2, 1e-14);
}

TEST_F(EllipticBeta, ScalarsAreSpreadAndEmptyArgumentsWin) {
    // With m = 0 sn becomes the sine and with m = 1 the hyperbolic tangent; m = 2 lies outside the
    // range and gives NaN.
    EXPECT_ARRAY_NEAR(ellipj(0.5, column({0, 1, 2})), column({std::sin(0.5), std::tanh(0.5), NAN}), 1e-15);
    // The incomplete function with last argument 1 is x^z, hence the powers of 0.5.
    EXPECT_ARRAY_NEAR(beta(0.5, row({1, 2, 3}), 1), row({0.5, 0.25, 0.125}), 1e-15);
    EXPECT_ARRAY_NEAR(betainc(sparse(row({0, 0.5})), 2, column({5, 2})), column({0, 0.5}), 1e-15);
    // B(1, 3) = 1/3 and B(2, 3) = 1! 2! / 4! = 1/12.
    EXPECT_ARRAY_NEAR(betaln(row({1, 2}), 3), log(row({1.0 / 3, 1.0 / 12})), 1e-15);
    EXPECT_ARRAY_EQ(ellipj(nop_M, 0.5), nop_M);
    EXPECT_ARRAY_EQ(betainc(0.5, 1, nop_M), nop_M);
}

// Where one argument is large, ln Gamma(z) + ln Gamma(w) - ln Gamma(z + w) would cancel away digits. From mpmath.
TEST_F(EllipticBeta, LogBetaKeepsItsDigitsForLargeArguments) {
    constexpr double ulp = std::numeric_limits<double>::epsilon();
    const struct {
        double z, w, expected;
    } cases[] = {
        {0.5, 1e6, -6.335390211057437},      {1e10, 1e10, -13862943621.44632}, {20, 30.5, -34.225900119351725},
        {14.9, 15, -20.803411636031232},     {15, 15, -20.874596601690646},    {14.99, 1e3, -78.487122701577638},
        {3, 1e15, -102.92318200417211},      {100, 1e5, -792.20782471811007},  {15, 1e300, -10336.441697290467},
        {1e-300, 1e300, 690.77552789821371},
    };
    for (const auto& [z, w, expected] : cases) {
        // The bound is relative to the expected value, and both argument orders are tried because
        // the function is symmetric.
        EXPECT_NEAR(betaln(z, w).r(), expected, 4 * ulp * std::fabs(expected)) << z << ", " << w;
        EXPECT_NEAR(betaln(w, z).r(), expected, 4 * ulp * std::fabs(expected)) << w << ", " << z;
    }
    EXPECT_ARRAY_EQ(betaln(row({0, -1, 1, NAN, 20}), row({2, 2, INFINITY, 20, NAN})),
                    row({INFINITY, NAN, NAN, NAN, NAN}));
}

TEST_F(EllipticBeta, DifferentCountsAreRefused) {
    const Array two = named("two", ones(1, 2)), three = named("three", ones(1, 3));
    EXPECT_FAILS(ellipj(two, three), "ellipj: wrong dimensions of: two, three");
    // The scalar 0.5 fits any count, so the message names just the two arguments that clash.
    EXPECT_FAILS(betainc(0.5, three, two), "betainc: wrong dimensions of: three, two");
    EXPECT_FAILS(betainc(two, 1, three), "betainc: wrong dimensions of: two, three");
}

}  // namespace
