/*
 * Checks expm, sqrtm, logm, mpower and trace, and the solvers of linear matrix equations axxbc,
 * sylv and lyap. Functions are tested against closed forms for rotations and Jordan blocks, and
 * against one another where no closed form is at hand, such as expm undoing logm. The equations
 * are tested by putting the solution back in. Defective matrices get much of the attention, since
 * a method that relies on a full set of eigenvectors breaks down on them.
 */
#include <cmath>

#include "tests/linalg/eigen_matrices.h"

namespace {

using MatrixFunctions = RuntimeTest;
using MatrixEquations = RuntimeTest;

Array rotation_by(double angle) {
    return matrix({{std::cos(angle), std::sin(angle)}, {-std::sin(angle), std::cos(angle)}});
}

// A function f of this block is f(lambda) on the diagonal and the derivative f'(lambda) above it,
// from which the expected values below follow.
Array jordan_block(double lambda) { return matrix({{lambda, 1}, {0, lambda}}); }

TEST_F(MatrixFunctions, Exponential) {
    EXPECT_ARRAY_EQ(expm(scaled(0, identity(3))), identity(3));
    EXPECT_ARRAY_NEAR(expm(matrix({{0, 30}, {-30, 0}})), rotation_by(30), 1e-13);
    // The exponential is its own derivative, so all three elements are exp(2), which is exp(2)
    // times the block for 1.
    EXPECT_ARRAY_NEAR(expm(jordan_block(2)), scaled(std::exp(2), jordan_block(1)), 1e-14);
    // exp(-1e308) underflows to exactly 0; intermediate results must not overflow and leave NaN.
    EXPECT_ARRAY_EQ(expm(scaled(-1e308, identity(2))), scaled(0, identity(2)));
    EXPECT_TRUE(is_all_nan(expm(matrix({{1, INFINITY}, {2, 3}}))));
    EXPECT_TRUE(issparse(expm(sparse(identity(2)))));
    const Array a = random_matrix(9, 9, true);
    EXPECT_ARRAY_NEAR(product(expm(a), expm(scaled(-1, a))), identity(9), 1e-12);
}

TEST_F(MatrixFunctions, RootsAndLogarithmsInvertTheirFunctions) {
    // A real matrix has real results when its negative eigenvalues do not get in the way:
    // conjugate pairs have conjugate roots and logarithms, which combine to real matrices, but the
    // principal root of a lone -2 is imaginary.
    const struct {
        const char* name;
        Array a;
        bool has_real_results;
    } cases[] = {
        {"positive", with_spectrum({1, 2, 3, 40}), true},
        {"negative", with_spectrum({1, -2, 3, 4}), false},
        {"large pair", scaled(1e12, matrix({{1, 2, 0}, {-3, 1, 1}, {1, 0, 5}})), true},
        {"complex", random_matrix(12, 12, true), false},
        {"defective", with_spectrum({2, 2, 2, 5, 5}, true), true},
        {"defective and negative", with_spectrum({-2, -2, -2, 5}, true), false},
        {"defective pairs", matrix({{0, 1, 1, 0}, {-1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, -1, 0}}), true},
        {"defective and complex", complex_array(jordan_block(-1), scaled(-1, identity(2))), false},
        {"complex, defective and negative",
         complex_array(matrix({{0, 0, 0, 0}, {0, 0, -2, 0}, {0, 0, 0, 2}, {0, 0, 0, 0}}),
                       matrix({{0, 1, -2, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, {-1, 0, 0, 0}})),
         false},
        {"defective beside a pair", matrix({{-1, 0, -2, 0}, {1, 0, 0, -1}, {0, 0, -1, 0}, {-1, 2, 0, 0}}), false},
        {"sparse", sparse(jordan_block(3)), true},
    };
    for (const auto& [name, a, has_real_results] : cases) {
        SCOPED_TRACE(name);
        Array x = a, l = a, residual;
        // The operand is also the first output, so the function must be done with reading x before
        // it writes the result.
        sqrtm(x, i_o, x, residual);
        EXPECT_LT(residual_ratio(product(x, x), a), passing_ratio);
        EXPECT_LT(residual.r(), 1e-13);
        logm(l, i_o, l, residual);
        EXPECT_LT(one_norm(difference(expm(l), a)), 1e-12 * one_norm(a));
        EXPECT_LT(residual.r(), 1e-12);
        // Exactly one of the two has to hold: the result is stored as complex, or the table
        // promises a real one.
        EXPECT_NE(x.isc(), has_real_results);
        EXPECT_NE(l.isc(), has_real_results);
    }
}

TEST_F(MatrixFunctions, RootsAndLogarithmsArePrincipal) {
    EXPECT_ARRAY_EQ(sqrtm(matrix({{4, 0}, {0, 9}})), matrix({{2, 0}, {0, 3}}));
    EXPECT_ARRAY_EQ(sqrtm(0.25), 0.5);
    // The root is 1e-20 i, scaled up so that the tolerance means something; an imaginary part that
    // small must not be dropped as rounding.
    EXPECT_ARRAY_NEAR(scaled(1e20, sqrtm(-1e-40)), i, 1e-15);
    // An angle of 3 is still below pi, so the principal root halves it and the principal logarithm
    // returns it unchanged.
    EXPECT_ARRAY_NEAR(sqrtm(rotation_by(3)), rotation_by(1.5), 1e-15);
    EXPECT_ARRAY_NEAR(logm(rotation_by(3)), matrix({{0, 3}, {-3, 0}}), 1e-15);
    EXPECT_ARRAY_EQ(sqrtm(jordan_block(1)), matrix({{1, 0.5}, {0, 1}}));
    // The derivative of the logarithm at 2 is 1/2, which makes 5e9 of 1e10. The huge element must
    // not spoil the small ones on the diagonal.
    EXPECT_ARRAY_NEAR(logm(matrix({{2, 1e10}, {0, 2}})), matrix({{std::log(2), 5e9}, {0, std::log(2)}}), 1e-14);
    EXPECT_ARRAY_NEAR(logm(matrix({{1, 1e30}, {0, 1}})), matrix({{0, 1e30}, {0, 0}}), 1e-14);
}

TEST_F(MatrixFunctions, MissingRootsAndLogarithmsAreNotFinite) {
    // The derivative of the square root is infinite at 0, and this block indeed has no square
    // root.
    EXPECT_FALSE(std::isfinite(one_norm(sqrtm(jordan_block(0)))));
    EXPECT_TRUE(is_all_nan(logm(jordan_block(0))));
    EXPECT_TRUE(is_all_nan(sqrtm(jordan_block(NAN))));
    // Here the two zero eigenvalues have separate eigenvectors, so a root exists although the
    // matrix is singular: the leading block has {2, 1/4; 0, 2}.
    const Array singular = matrix({{4, 1, 0, 0}, {0, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    EXPECT_ARRAY_EQ(product(sqrtm(singular), sqrtm(singular)), singular);
}

TEST_F(MatrixFunctions, Powers) {
    const Array a = matrix({{2, 1}, {1, 1}});
    EXPECT_ARRAY_EQ(mpower(a, 0), identity(2));
    EXPECT_ARRAY_EQ(mpower(a, 6), matrix({{233, 144}, {144, 89}}));
    EXPECT_ARRAY_EQ(mpower(sparse(a), 3), product(a, a, a));
    EXPECT_ARRAY_NEAR(mpower(a, -2), matrix({{2, -3}, {-3, 5}}), 1e-14);
    EXPECT_ARRAY_NEAR(mpower(a, 0.5), sqrtm(a), 1e-14);
    EXPECT_ARRAY_NEAR(mpower(a, i), expm(i * logm(a)), 1e-14);
    EXPECT_ARRAY_NEAR(mpower(2, matrix({{1, 0}, {0, 2}})), matrix({{2, 0}, {0, 4}}), 1e-15);
    EXPECT_ARRAY_NEAR(mpower(Array(-4), Array(0.5)), scaled(2, i), 1e-15);
    EXPECT_FALSE(islogical(mpower(mask(identity(2)), 1)));

    // The power n of this block has n above the diagonal. The exponent is beyond a 32-bit int and
    // odd, so a lost low bit would show in the result.
    EXPECT_ARRAY_EQ(mpower(jordan_block(1), 0x1p40 + 1), matrix({{1, 0x1p40 + 1}, {0, 1}}));
    EXPECT_ARRAY_EQ(mpower(matrix({{0.5, 0}, {0, 1}}), Inf), matrix({{0, 0}, {0, 1}}));
    // The power 1.5 of 4 is 8, and its derivative there is 1.5 * 2 = 3.
    EXPECT_ARRAY_NEAR(mpower(jordan_block(4), 1.5), matrix({{8, 3}, {0, 8}}), 1e-14);
    EXPECT_ARRAY_NEAR(mpower(2, jordan_block(3)), matrix({{8, 8 * std::log(2)}, {0, 8}}), 1e-14);
}

TEST_F(MatrixFunctions, Trace) {
    EXPECT_ARRAY_EQ(trace(counting({3, 3})), 15);
    // A vector gives back its elements as a row, not its one diagonal element.
    EXPECT_ARRAY_EQ(trace(column({1, 2, 3})), row({1, 2, 3}));
}

TEST_F(MatrixFunctions, BadArguments) {
    const Array a = named("a", counting({2, 3}));
    const std::string not_square = ": square matrix expected, but matrix a has 2 rows and 3 columns";
    Array x = 1, residual = 1;
    EXPECT_FAILS(expm(a), "expm" + not_square);
    EXPECT_FAILS(logm(a), "logm" + not_square);
    EXPECT_FAILS(sqrtm(a, i_o, x, residual), "sqrtm" + not_square);
    EXPECT_TRUE(isempty(x) && isempty(residual));
    EXPECT_FAILS(mpower(2, a), "mpower" + not_square);
    EXPECT_FAILS(mpower(identity(2), identity(2)), "mpower: matrix^matrix not supported.");
    for (const Array& result : {expm(nop_M), logm(nop_M), sqrtm(nop_M), mpower(nop_M, 2), mpower(identity(2), nop_M)}) {
        EXPECT_TRUE(isempty(result));
    }
}

TEST_F(MatrixEquations, SolutionsHaveSmallResiduals) {
    for (const auto& [m, n] : {std::pair{1, 1}, {1, 5}, {6, 1}, {9, 14}}) {
        // 0 makes all three operands real, and 1, 2 or 3 makes just a, b or c complex; one complex
        // operand is enough for a complex solution.
        for (int complex_operand = 0; complex_operand <= 3; ++complex_operand) {
            const Array a = random_matrix(m, m, complex_operand == 1), b = random_matrix(n, n, complex_operand == 2);
            const Array c = random_matrix(m, n, complex_operand == 3);
            // x solves a x + x b = c. The check moves x b to the right side and scales by the size
            // of the terms that cancel.
            const Array x = axxbc(a, b, c);
            EXPECT_EQ(x.isc(), complex_operand > 0);
            EXPECT_LT(
                residual_ratio(product(a, x), difference(c, product(x, b)), (one_norm(a) + one_norm(b)) * one_norm(x)),
                passing_ratio);
            // sylv takes c with the opposite sign, a x + x b + c = 0, and must give the same
            // digits from sparse operands.
            EXPECT_ARRAY_EQ(sylv(sparse(a), b, sparse(c)), scaled(-1, x));
        }
    }
}

TEST_F(MatrixEquations, LyapunovEquationUsesThePlainTranspose) {
    EXPECT_ARRAY_NEAR(lyap(matrix({{-1, 2}, {-5, -3}}), matrix({{2, 15}, {15, 22}})), matrix({{3, 1}, {1, 2}}), 1e-14);
    // The equation is a x + x a.' + c = 0, so 2i x = -2 gives x = i. With the conjugate transpose
    // the terms in x would cancel and leave no solution.
    EXPECT_ARRAY_NEAR(lyap(i, 2), i, 1e-15);
}

TEST_F(MatrixEquations, BadArguments) {
    const Array a = identity(2);
    EXPECT_FAILS(lyap(named("a", counting({2, 3})), a),
                 "axxbc: square matrix expected, but matrix a has 2 rows and 3 columns");
    EXPECT_FAILS(axxbc(a, identity(3), a), "axxbc: c must be rows(a)-by-cols(b)");
    EXPECT_FAILS(sylv(a, a, counting({2, 2, 2})), "axxbc: c must be rows(a)-by-cols(b)");
    EXPECT_TRUE(isempty(lyap(nop_M, nop_M)));
    // Each eigenvalue 1 of a meets a -1 of the second operand. Their sum is 0, so the equation has
    // no unique solution.
    EXPECT_FALSE(std::isfinite(one_norm(axxbc(a, scaled(-1, a), a))));
}

}  // namespace
