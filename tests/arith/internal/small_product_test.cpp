// The product of small matrices beside the BLAS call of the general path.
#include <cmath>
#include <limits>

#include "arith/gemm.h"
#include "tests/support/fixture.h"

namespace {

using SmallProduct = RuntimeTest;

constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;

// What the general path makes of a full product: one call of the BLAS for the real and imaginary parts.
Array blas_product(const Array& a, const Array& b) {
    const int m = a.rows(), n = b.cols(), k = a.cols();
    const double one = 1, zero = 0;
    // The result is complex as soon as one operand is. What it holds at first does not matter,
    // because the zero passed as beta keeps it out of the product.
    const Array c(a.isc() || b.isc(), m, n);
    cmat_gemm("N", "N", &m, &n, &k, &one, a.pr, a.pi, &m, b.pr, b.pi, &k, &zero, c.pr, c.pi, &m);
    return c;
}

TEST_F(SmallProduct, GivesTheBitsOfTheBlasOnRandomOperands) {
    for (int m = 2; m <= 5; ++m) {
        for (int k = 2; k <= 5; ++k) {
            for (int n = 1; n <= 5; ++n) {
                // The limit depends on the right operand: 3x3 for a single column, but 4 in each
                // size for two or more columns. A 4x4 matrix times one column is therefore out of
                // reach, while the same matrix times two columns is within it. The loops run to 5
                // to cross both limits.
                const bool within_reach = n == 1 ? m <= 3 && k <= 3 : m <= 4 && k <= 4 && n <= 4;
                for (int trial = 0; trial < 100; ++trial) {
                    SCOPED_TRACE(testing::Message() << m << "x" << k << "x" << n << " " << trial);
                    // The scale runs through the powers from 10^-3 to 10^3. One operand is
                    // multiplied and the other divided by it, so the products keep their size
                    // while the rounding changes.
                    const double scale = std::pow(10.0, trial % 7 - 3);
                    const Array a = random_matrix(m, k) * scale, b = random_matrix(k, n) / scale;
                    // The operator does not show which path it took, so the predicate is asked
                    // separately. ASSERT ends the test at the first mismatch instead of reporting
                    // thousands of trials.
                    ASSERT_TRUE(serves_as_expected(small_product_serves(a, b), within_reach));
                    ASSERT_TRUE(identical(a * b, blas_product(a, b)));
                }
            }
        }
    }
}

TEST_F(SmallProduct, AgreesWithTheGeneralPathAroundItsReach) {
    const Array square = matrix({{1, -2, 3}, {0.5, 0, -0.0}, {1e300, 1e300, -1e300}});
    // Rows with an Inf, a NaN or an overflowing sum expect the small path to decline even where
    // the sizes fit. With 1e10 in the column the last row of square gives 1e300 * 1e10, which
    // overflows; with ones it gives 1e300 + 1e300 - 1e300, which stays finite and is served. The
    // rows of negative zeros are served and must keep the sign of a zero sum.
    const struct {
        const char* what;
        Array a, b;
        bool within_reach;
    } cases[] = {
        {"cancelling", square, column({1, 1, 1}), true},
        {"negative zeros", matrix({{-0.0, -0.0}, {-0.0, 1}}), column({1, -0.0}), true},
        {"an overflow", square, column({1e10, 1, 1}), false},
        {"subnormals", matrix({{0x1p-1074, -0.0}, {1e-310, 2}}), column({-0.0, 1e-310}), true},
        {"NaN on the left", matrix({{nan, 1}, {1, 1}}), column({0, 0}), false},
        {"Inf and -Inf in one sum", matrix({{inf, -inf}, {1, 1}}), column({1, 1}), false},
        {"Inf on the left times zeros", matrix({{inf, 0}, {0, 1}}), matrix({{0, 0}, {0, 0}}), false},
        {"NaN", square, column({nan, 1, 2}), false},
        {"Inf", square, column({inf, 1, 2}), false},
        {"Inf times zero", matrix({{inf, 1}, {0, 1}}), column({0, 1}), false},
        {"text", text_rows({"ab", "cd"}), column({1, 2}), true},
        {"a mask", mask(matrix({{1, 0}, {1, 1}})), mask(column({1, 1})), true},
        {"named", named("a", square), named("b", column({1, 2, 3})), true},
        {"complex", complex_array(square, square), column({1, 2, 3}), false},
        {"a row", row({1, 2, 3}), column({4, 5, 6}), false},
        {"four rows", random_matrix(4, 3), column({1, 2, 3}), false},
        {"four columns", random_matrix(3, 4), column({1, 2, 3, 4}), false},
        {"a square", random_matrix(3, 3), random_matrix(3, 3), true},
        {"an overflow in a square", square, transpose(square), false},
        {"a square with Inf", square, matrix({{inf, 0, 1}, {1, 1, 1}, {0, 0, 1}}), false},
        {"a square with NaN", square, matrix({{1, nan, 1}, {1, 1, 1}, {0, 0, 1}}), false},
        {"negative zeros in a square", matrix({{-0.0, 1}, {-0.0, -0.0}}), matrix({{1, -0.0}, {-0.0, -0.0}}), true},
        {"a complex square", square, complex_array(square, transpose(square)), false},
        {"text squares", text_rows({"ab", "cd"}), text_rows({"ef", "gh"}), true},
        {"sparse", sparse(square), column({1, 2, 3}), false},
    };
    for (const auto& [what, a, b, within_reach] : cases) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(serves_as_expected(small_product_serves(a, b), within_reach));
        // blas_product reads the operands as full column-major storage, which a sparse matrix does
        // not have. Only the left operand is tested, as no row has a sparse right one.
        if (!a.issparse()) {
            EXPECT_TRUE(identical(a * b, blas_product(a, b)));
        }
    }
    EXPECT_TRUE((sparse(square) * column({1, 2, 3})).issparse());
}

}  // namespace
