/*
 * Checks polynomials held as coefficient vectors, highest power first: building them from roots,
 * finding roots, evaluating, fitting and differentiating, and also the ordering of conjugate
 * pairs. Many tests go there and back, for example from known roots to coefficients and back to
 * roots, so that each direction vouches for the other. Both suite names stand for the same fixture
 * and just group the tests.
 */
#include "tests/support/fixture.h"

namespace {

using Polynomials = RuntimeTest;
using ConjugatePairs = RuntimeTest;

TEST_F(Polynomials, FromRoots) {
    EXPECT_ARRAY_EQ(poly(nop_M), 1);
    // Infinite and NaN roots are left out, which leaves (x - 1)(x - 2) = x^2 - 3x + 2.
    EXPECT_ARRAY_EQ(poly(column({1, INFINITY, 2, NAN})), row({1, -3, 2}));
    EXPECT_ARRAY_EQ(poly(row({1, 2}) * i), complex_array(row({1, 0, -2}), row({0, -3, 0})));
    // A vector gives the roots themselves, a square matrix gives them as its eigenvalues. Both
    // inputs here have the roots i and -i, and the result must be real in type, not merely have
    // zero imaginary parts.
    for (const Array& x : {row({1, -1}) * i, matrix({{0, 1}, {-1, 0}})}) {
        EXPECT_ARRAY_NEAR(poly(x), row({1, 0, 1}), 1e-15);
        EXPECT_FALSE(poly(x).isc());
    }
    EXPECT_FAILS(poly(named("A", ones(2, 3))), "eig: square matrix expected, but matrix A has 2 rows and 3 columns");
}

TEST_F(Polynomials, Roots) {
    EXPECT_ARRAY_NEAR(sort(roots(3 * poly(colon(1, 6)))), column({1, 2, 3, 4, 5, 6}), 1e-11);
    // Listed by ascending magnitude, 1, 2 and about 3.16, because that is how sort orders complex
    // values.
    const Array known = complex_array(column({0, 2, -1}), column({1, 0, 3}));
    EXPECT_ARRAY_NEAR(sort(roots(poly(known))), known, 1e-14);
    // The leading zero is dropped and each trailing zero is a root at 0, so 2x^3 + 4x^2 gives 0, 0
    // and -2, with the zeros in front.
    EXPECT_ARRAY_EQ(roots(sparse(column({0, 2, 4, 0, 0}))), column({0, 0, -2}));
    for (const Array& constant : {nop_M, row({0, 0, 5}), zeros(1, 3)}) EXPECT_ARRAY_EQ(roots(constant), nop_M);
    EXPECT_FAILS(roots(named("A", eye(2))), "roots: A is not a vector");
    EXPECT_FAILS(roots(eye(2)), "roots: ? is not a vector");
    // The companion matrix would have 49999 rows and columns, about 2.5e9 entries.
    EXPECT_FAILS(roots(ones(1, 50000)), "Out of memory!");
}

// The companion matrices of these have entries of very different sizes, and the small roots live in the small ones.
TEST_F(Polynomials, RootsOfBadlyScaledPolynomialsKeepTheirSmallOnes) {
    const struct {
        std::vector<double> coefficients;
        std::vector<double> ascending_roots;
    } cases[] = {
        {{1, 1e20, 1}, {-1e20, -1e-20}},
        {{1, 1e200, 1}, {-1e200, -1e-200}},
        {{1e-100, 1, 1}, {-1e100, -1}},
        {{1e-30, 1, 3, 2}, {-1e30, -2, -1}},
        {{1, 1e100, 1, -1}, {-1e100, -1e-50, 1e-50}},
    };
    for (const auto& c : cases) {
        const Array found = sort(roots(row(c.coefficients)));
        ASSERT_EQ(found.size(), static_cast<int>(c.ascending_roots.size()));
        for (int k = 1; k <= found.size(); ++k) {
            const double expected = c.ascending_roots[k - 1];
            // The tolerance is relative to each root. With an absolute one, 0 would pass for a
            // root of -1e-20.
            EXPECT_NEAR(found.r(k), expected, 1e-13 * std::abs(expected))
                << "root " << k << " of " << c.coefficients[1];
        }
    }
    // The two roots multiply to 1, so next to the large root near -1e20 i there is one at 1e-20 i,
    // expected in second place.
    const Array found = roots(complex_array(row({1, 0, 1}), row({0, 1e20, 0})));
    ASSERT_EQ(found.size(), 2);
    EXPECT_NEAR(found.i(2), 1e-20, 1e-33);
    EXPECT_NEAR(found.r(2), 0, 1e-33);
}

TEST_F(Polynomials, Values) {
    const Array p = row({1, 2, 3});
    for (const Array& x : {Array(2), random_matrix(40, 30), sparse(random_matrix(2, 3, true)), counting({2, 2, 2})}) {
        EXPECT_ARRAY_NEAR(polyval(p, x), times(x, x) + 2 * x + 3, 1e-14);
    }
    EXPECT_ARRAY_EQ(polyval(p * i, 2), 11 * i);
    // Starting from the first coefficient gives (1 * Inf + 2) * Inf + 3 = Inf, whereas starting
    // from zero would bring in 0 * Inf, which is NaN.
    EXPECT_ARRAY_EQ(polyval(p, Inf), Inf);
    // The empty polynomial is zero at each point, and the result has the shape of the points.
    EXPECT_ARRAY_EQ(polyval(nop_M, p), zeros(1, 3));
}

TEST_F(Polynomials, AMatrixSatisfiesItsCharacteristicPolynomial) {
    const Array a = random_matrix(4, 4, true);
    EXPECT_ARRAY_NEAR(polyvalm(poly(a), a), zeros(4), 1e-12);
    // The constant term is added as a multiple of the identity, not to each element.
    EXPECT_ARRAY_NEAR(polyvalm(row({2, 0, 1}), a), 2 * a * a + eye(4), 1e-14);
    EXPECT_FAILS(polyvalm(1, named("X", ones(2, 3))),
                 "polyvalm: square matrix expected, but matrix X has 2 rows and 3 columns");
}

TEST_F(Polynomials, Fit) {
    for (const bool complex : {false, true}) {
        const Array p = random_matrix(1, 5, complex), x = random_matrix(4, 5, complex);
        // A degree of 3.5 counts as 4, which matches the five coefficients. The 20 points
        // determine them, so the fit must return the polynomial itself.
        EXPECT_ARRAY_NEAR(polyfit(x, polyval(p, x), 3.5), p, 1e-12);
    }
    EXPECT_ARRAY_NEAR(polyfit(row({0, 1, 2}), column({0, 3, 0}), 1), row({0, 1}), 1e-14);
    // A negative degree is treated as 0, so the fit is the mean (1 + 2 + 6) / 3 = 3.
    EXPECT_ARRAY_NEAR(polyfit(row({0, 1, 2}), row({1, 2, 6}), -1), 3, 1e-14);
    // Two points do not determine a cubic, so the values at the points are compared and not the
    // coefficients.
    EXPECT_ARRAY_NEAR(polyval(polyfit(row({1, 2}), row({5, 7}), 3), row({1, 2})), row({5, 7}), 1e-14);
    EXPECT_FAILS(polyfit(row({1, 2, 3}), row({1, 2}), 1), "reshape: size is wrong");
    EXPECT_FAILS(polyfit(1, 1, nop_M), "polyfit: n may not be empty");
    EXPECT_FAILS(polyfit(1, 1, Inf), "Out of memory!");
}

TEST_F(Polynomials, Derivatives) {
    EXPECT_ARRAY_EQ(polyder(column({0, 3, 2, 1})), row({6, 2}));
    EXPECT_ARRAY_EQ(polyder(row({1, 0, 0}) * i), row({2, 0}) * i);
    EXPECT_ARRAY_EQ(polyder(row({NAN, 1, 2})), row({NAN, 1}));
    for (const Array& constant : {nop_M, Array(5), zeros(1, 3)}) EXPECT_ARRAY_EQ(polyder(constant), 0);
    // Two polynomials with one result give the derivative of the product: (x + 1)(x^2 - x + 2) =
    // x^3 + x + 2 has the derivative 3x^2 + 1.
    EXPECT_ARRAY_EQ(polyder(row({1, 1}), row({1, -1, 2})), row({3, 0, 1}));
    Array u = row({1, 0}), v = column({1, 1});
    // Two outputs ask for the derivative of the quotient, here 1 / (x + 1)^2. The outputs are the
    // inputs in swapped order, so both inputs must be read before either is overwritten.
    polyder(u, v, i_o, v, u);
    EXPECT_ARRAY_EQ(v, 1);
    EXPECT_ARRAY_EQ(u, row({1, 2, 1}));
    polyder(u, i_o, u, v);
    EXPECT_ARRAY_EQ(u, row({2, 2}));
    EXPECT_ARRAY_EQ(v, 1);
}

TEST_F(ConjugatePairs, OrderAnyPermutationAlike) {
    // About two units in the last place of 1, so the real parts near 1 differ by rounding alone
    // and must count as equal.
    const double tiny = 4e-16;
    const Array ordered = complex_array(column({-2, -2, 1 + tiny, 1 + 2 * tiny, 1, 1 - tiny, -5, 0, 1}),
                                        column({-1, 1, -3, 3, -2, 2, 0, 0, 1e-15}));
    for (int trial = 0; trial < 20; ++trial) {
        Array keys, shuffle;
        // Sorting random keys yields a random permutation as its second output.
        sort(random_matrix(9, 1), i_o, keys, shuffle);
        EXPECT_ARRAY_EQ(cplxpair(ordered(shuffle)), ordered);
    }
}

TEST_F(ConjugatePairs, ToleranceAndDimension) {
    const Array x = complex_array(matrix({{1, 3, 1.001}, {2, 2, 0}}), matrix({{2, 0, -2}, {1, -1, 0}}));
    // Along the rows, 1 + 2i and 1.001 - 2i pair up within 0.01 and keep their own values. The
    // negative imaginary part comes first and the real 3 goes last.
    EXPECT_ARRAY_EQ(cplxpair(x, 0.01, 2),
                    complex_array(matrix({{1.001, 1, 3}, {2, 2, 0}}), matrix({{-2, 2, 0}, {-1, 1, 0}})));
    EXPECT_ARRAY_EQ(cplxpair(matrix({{4, 3}, {2, 1}}), nop_M, 2), matrix({{3, 4}, {1, 2}}));
    // The first row fails here because 1 and 1.001 are too far apart for the default tolerance.
    for (const Array& unpaired : {Array(x(1, c_p)), Array(x(c_p, 1)), i}) {
        EXPECT_FAILS(cplxpair(unpaired), "cplxpair: complex values cannot be paired");
    }
    EXPECT_FAILS(cplxpair(1, nop_M, -1), "cplxpair: dim argument must be positive");
}

}  // namespace
