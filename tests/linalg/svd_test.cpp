/*
 * Compares singular values with those of LAPACK and decompositions with the matrix they must
 * rebuild, then checks rank, cond, orth, null and pinv, and the norms of vectors and matrices.
 * expect_decomposed is the shared check, which runs both the full and the economy form on one
 * operand. Tests with fixed answers cover signs, tolerances, and empty and non-finite input.
 */
#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>

#include "tests/linalg/matrices.h"

// Fortran takes its arguments by address, and the two sizes at the end are the hidden lengths of
// jobu and jobvt, passed as 1 and 1.
extern "C" void zgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, std::complex<double>* a,
                        const int* lda, double* s, std::complex<double>* u, const int* ldu, std::complex<double>* vt,
                        const int* ldvt, std::complex<double>* work, const int* lwork, double* rwork, int* info,
                        std::size_t, std::size_t);

namespace {

using Svd = RuntimeTest;
using Norm = RuntimeTest;

// Real input goes through the complex routine too, so one reference serves both fields. The
// routine needs 2 * min + max complex and 5 * min real work elements, and 5 times the longer side
// covers both. With "N" no vectors are formed, so u and vt may be null.
Array lapack_singular_values(const Array& a) {
    const int rows = a.rows(), cols = a.cols(), work_size = 5 * a.length();
    std::vector<double> values(std::min(rows, cols)), real_work(work_size);
    std::vector<std::complex<double>> work(work_size);
    int info = 0;
    zgesvd_("N", "N", &rows, &cols, elements(a).data(), &rows, values.data(), nullptr, &rows, nullptr, &cols,
            work.data(), &work_size, real_work.data(), &info, 1, 1);
    return column(values);
}

void expect_decomposed(const Array& a) {
    const Array values = svd(a);
    EXPECT_FALSE(values.isc());
    EXPECT_LT(residual_ratio(values, lapack_singular_values(a)), passing_ratio);
    for (const bool economy : {false, true}) {
        Array u, s, v;
        economy ? svd(sparse(a), 0, i_o, u, s, v) : svd(a, i_o, u, s, v);
        // Economy trims only a tall matrix: for a 5 by 3 operand S is 3 by 3 instead of 5 by 3,
        // while for a 3 by 5 one it is 3 by 5 in both forms.
        EXPECT_EQ(sizes(s), (std::vector{economy ? values.size() : a.rows(), a.cols()}));
        EXPECT_EQ(s.isc(), a.isc());
        EXPECT_EQ(s[1], values[1]);
        EXPECT_LT(residual_ratio(product(u, s, adjoint(v)), a), passing_ratio);
        EXPECT_LT(std::max(orthogonality_ratio(u), orthogonality_ratio(v)), passing_ratio);
    }
}

TEST_F(Svd, DecomposesEveryMatrix) {
    for (const auto& [name, a, rank] : test_matrices()) {
        SCOPED_TRACE(name);
        expect_decomposed(a);
    }
}

TEST_F(Svd, DecomposesLargeMatrices) {
    std::vector<TestMatrix> table = large_test_matrices();
    const int side = table.front().a.rows();
    for (const bool complex : {false, true}) {
        table.push_back({"tall", random_matrix(side, side / 2 + 7, complex), side / 2 + 7});
        table.push_back({"wide", random_matrix(side / 2 + 7, side, complex), side / 2 + 7});
    }
    for (const auto& [name, a, rank] : table) {
        SCOPED_TRACE(name);
        Array u, s, v;
        svd(a, i_o, u, s, v);
        const Array values = diag(s);
        EXPECT_TRUE(std::is_sorted(values.pr, values.pr + values.size(), std::greater<>()));
        EXPECT_LT(residual_ratio(product(u, s, adjoint(v)), a), passing_ratio);
        EXPECT_LT(std::max(orthogonality_ratio(u), orthogonality_ratio(v)), passing_ratio);
    }
}

TEST_F(Svd, ConvergesOnHardMatrices) {
    const Array extremes = random_matrix(7, 5, true);
    for (const Array& a :
         {pascalM(60), Array(ones(25)), Array(zeros(3, 4)), scaled(1e-300, extremes), scaled(1e300, extremes),
          complex_array(pascalM(40), ones(40)), full(banded_matrix(30, 30, {{1, 1}}))}) {
        expect_decomposed(a);
    }
    for (int trial = 0; trial < 200; ++trial) {
        const int rows = 1 + trial % 7, cols = 1 + trial % 11;
        const Array a = scattered_matrix(rows, cols, 0.4);
        expect_decomposed(trial % 2 ? a : complex_array(a, scattered_matrix(rows, cols, 0.2)));
    }
}

TEST_F(Svd, ConvergesInClusters) {
    for (int trial = 0; trial < 40; ++trial) {
        // The two singular values close up on 1 as the coupling falls from 1 to about 3e-16. The
        // projection below has ten values at 1 and ten at 0.
        const double coupling = std::pow(0.4, trial);
        expect_decomposed(complex_array(matrix({{0, coupling}, {0, 0}}), identity(2)));
        const Array basis = qr(random_matrix(20, 10, true), 0);
        expect_decomposed(product(basis, adjoint(basis)));
    }
}

TEST_F(Svd, KeepsItsSigns) {
    const Array quarter_turn = matrix({{0, -1}, {1, 0}});
    // The sign of a real scalar goes to v, the phase of an imaginary one to u. The values of
    // diag(1, 2) must be reordered to 2, 1, which brings in the quarter turn on both sides.
    const struct {
        Array a, u, v;
    } cases[] = {{-3, 1, -1},
                 {complex_array(0, 3), complex_array(0, 1), 1},
                 {matrix({{1, 0}, {0, 2}}), quarter_turn, quarter_turn},
                 {matrix({{0, 0, 0}, {0, 0, 0}}), identity(2), identity(3)}};
    for (const auto& expected : cases) {
        Array u, s, v;
        svd(expected.a, i_o, u, s, v);
        EXPECT_ARRAY_EQ(u, expected.u);
        EXPECT_ARRAY_EQ(v, expected.v);
    }
}

TEST_F(Svd, NonFiniteInputGivesNaN) {
    for (const double bad : {NAN, INFINITY}) {
        // The bad value sits in the imaginary part of one element, and still each output must be
        // NaN throughout, in its proper shape.
        const Array a = complex_array(counting({2, 3}), matrix({{0, bad, 0}, {0, 0, 0}}));
        Array u, s, v;
        svd(a, i_o, u, s, v);
        EXPECT_EQ(sizes(product(u, s, v)), sizes(a));
        for (const Array& result : {u, s, v, svd(a), cond(a), pinv(a), orth(a), null(a)})
            EXPECT_TRUE(is_all_nan(result));
    }
}

TEST_F(Svd, RankBasesAndPseudoInverse) {
    for (const auto& [name, a, expected_rank] : test_matrices()) {
        SCOPED_TRACE(name);
        EXPECT_ARRAY_EQ(rank(a), expected_rank);
        const Array range = orth(a), kernel = null(a), x = pinv(a);
        ASSERT_EQ(range.cols(), expected_rank);
        // range * range' projects onto the column space, so it must leave a unchanged.
        EXPECT_LT(residual_ratio(product(range, adjoint(range), a), a), passing_ratio);
        ASSERT_EQ(kernel.cols(), a.cols() - expected_rank);
        if (!isempty(kernel)) {
            EXPECT_LT(one_norm(product(a, kernel)), 1e-13 * one_norm(a));
            EXPECT_LT(orthogonality_ratio(kernel), passing_ratio);
        }
        // The three checks below are Penrose conditions for a pseudo-inverse. Rounding in pinv
        // grows with the condition number, so the permitted error is scaled by one_norm(a) *
        // one_norm(x).
        const double condition = one_norm(a) * one_norm(x);
        EXPECT_LT(residual_ratio(product(a, x, a), a, condition * one_norm(a)), passing_ratio);
        EXPECT_LT(residual_ratio(product(x, a, x), x, condition * one_norm(x)), passing_ratio);
        EXPECT_LT(residual_ratio(product(x, a), adjoint(product(x, a)), condition), passing_ratio);
    }
}

TEST_F(Svd, TolerancesAndDegenerateMatrices) {
    const Array a = matrix({{4, 0}, {0, 0.5}}), zero = matrix({{0, 0, 0}, {0, 0, 0}});
    // A singular value equal to the tolerance does not count: 0.5 is not above 0.5. In pinv a
    // tolerance of 1 drops 0.5 and leaves 1 / 4.
    EXPECT_ARRAY_EQ(rank(a, 0.5), 1);
    EXPECT_ARRAY_EQ(pinv(a, 1), matrix({{0.25, 0}, {0, 0}}));
    EXPECT_ARRAY_EQ(cond(a), 8);
    EXPECT_ARRAY_EQ(pinv(zero), adjoint(zero));
    // The ratio of the largest to the smallest value would be 0 / 0 here, so infinity has to be a
    // case of its own.
    EXPECT_ARRAY_EQ(cond(zero), INFINITY);
    EXPECT_ARRAY_EQ(cond(matrix({{1, 0}, {0, 0}})), INFINITY);
    EXPECT_ARRAY_EQ(cond(nop_M), NAN);
    EXPECT_ARRAY_EQ(rank(nop_M), 0);
    for (const Array& result : {svd(nop_M), pinv(nop_M), null(nop_M), orth(nop_M), orth(zero)})
        EXPECT_TRUE(isempty(result));
    EXPECT_EQ(sizes(pinv(counting({1, 100000}))), (std::vector{100000, 1}));
}

TEST_F(Svd, RefusesArraysOfMoreDimensions) {
    const Array cube = named("cube", counting({2, 3, 2}));
    const char* const not_2d = "svd: 2-d matrix expected, but matrix cube has 3 dimensions";
    using Function = Array(Array);
    // The pointer type picks the one-operand overload of each name, and each must refuse the cube
    // with the message of svd.
    for (Function* function : std::initializer_list<Function*>{svd, cond, rank, null, orth, pinv}) {
        EXPECT_FAILS(function(cube), not_2d);
    }
    Array u = 1, s = 1, v = 1;
    EXPECT_REPORTS(svd(cube, i_o, u, s, v), not_2d);
    EXPECT_TRUE(isempty(u) && isempty(s) && isempty(v));
}

TEST_F(Norm, OfVectorsAndMatricesAtAnyScale) {
    const Array v = row({3, 0, -4}), z = complex_array(column({3, 0}), column({4, 12})), a = matrix({{1, -2}, {3, 4}});
    // For p = -1 the zero element makes the sum of reciprocals infinite, so the norm is 0. For p =
    // 0.5 four ones give (1 + 1 + 1 + 1)^2 = 16. The elements of z have magnitudes 5 and 12, hence
    // 13, 17 and 5.
    const struct {
        Array x, p;
        double norm;
    } cases[] = {{v, 2, 5},
                 {v, 1, 7},
                 {v, 3, std::cbrt(91)},
                 {v, Inf, 4},
                 {v, TM("inf"), 4},
                 {v, TM("fro"), 5},
                 {v, -INFINITY, 0},
                 {v, -1, 0},
                 {row({1, 1, 1, 1}), 0.5, 16},
                 {z, 2, 13},
                 {z, 1, 17},
                 {z, -INFINITY, 5},
                 {a, 1, 6},
                 {a, Inf, 7},
                 {a, TM("inf"), 7},
                 {a, TM("fro"), std::sqrt(30)},
                 {a, 2, std::sqrt(15 + std::sqrt(125))}};
    for (const auto& [x, p, expected] : cases) {
        for (const double size : {1.0, 1e200, 1e-200}) {
            EXPECT_NEAR(scalar(norm(scaled(size, x), p)) / size, expected, 1e-14 * expected);
            EXPECT_NEAR(scalar(norm(sparse(scaled(size, x)), p)) / size, expected, 1e-14 * expected);
        }
        Array spoilt = x;
        // NaN must win for each p, also for -INFINITY, where a search for the smallest magnitude
        // could pass over it.
        spoilt(2) = NAN;
        EXPECT_ARRAY_EQ(norm(spoilt, p), NAN);
    }
    EXPECT_ARRAY_EQ(norm(-3), 3);
    EXPECT_ARRAY_EQ(norm(row({1, INFINITY})), INFINITY);
    EXPECT_ARRAY_EQ(norm(nop_M), NAN);
}

TEST_F(Norm, RefusesOtherSelectors) {
    const char* const message = "norm: x matrix, P not 1, 2, inf or fro";
    // 3 and -INFINITY suit a vector, as above, but not a matrix. Text must be spelt out, so f does
    // not pass for fro.
    for (const Array& p : {Array(3), Array(-INFINITY), NaN}) EXPECT_FAILS(norm(identity(2), p), message);
    for (const Array& p : {TM("abc"), TM("f"), nop_M}) EXPECT_FAILS(norm(row({1, 2}), p), message);
    EXPECT_FAILS(norm(named("x", counting({2, 2, 2}))), "norm: 2-d matrix expected, but matrix x has 3 dimensions");
}

}  // namespace
