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
    const Array c(a.isc() || b.isc(), m, n);
    cmat_gemm("N", "N", &m, &n, &k, &one, a.pr, a.pi, &m, b.pr, b.pi, &k, &zero, c.pr, c.pi, &m);
    return c;
}

TEST_F(SmallProduct, GivesTheBitsOfTheBlasOnRandomOperands) {
    for (int m = 2; m <= 5; ++m) {
        for (int k = 2; k <= 5; ++k) {
            for (int n = 1; n <= 5; ++n) {
                for (int trial = 0; trial < 100; ++trial) {
                    const double scale = std::pow(10.0, trial % 7 - 3);
                    const Array a = random_matrix(m, k) * scale, b = random_matrix(k, n) / scale;
                    ASSERT_TRUE(identical(a * b, blas_product(a, b))) << m << "x" << k << "x" << n << " " << trial;
                }
            }
        }
    }
}

TEST_F(SmallProduct, AgreesWithTheGeneralPathAroundItsReach) {
    const Array square = matrix({{1, -2, 3}, {0.5, 0, -0.0}, {1e300, 1e300, -1e300}});
    const struct {
        const char* what;
        Array a, b;
    } cases[] = {
        {"cancelling", square, column({1, 1, 1})},
        {"negative zeros", matrix({{-0.0, -0.0}, {-0.0, 1}}), column({1, -0.0})},
        {"an overflow", square, column({1e10, 1, 1})},
        {"NaN", square, column({nan, 1, 2})},
        {"Inf", square, column({inf, 1, 2})},
        {"Inf times zero", matrix({{inf, 1}, {0, 1}}), column({0, 1})},
        {"text", text_rows({"ab", "cd"}), column({1, 2})},
        {"a mask", mask(matrix({{1, 0}, {1, 1}})), mask(column({1, 1}))},
        {"named", named("a", square), named("b", column({1, 2, 3}))},
        {"complex", complex_array(square, square), column({1, 2, 3})},
        {"a row", row({1, 2, 3}), column({4, 5, 6})},
        {"four rows", random_matrix(4, 3), column({1, 2, 3})},
        {"four columns", random_matrix(3, 4), column({1, 2, 3, 4})},
        {"a square", square, transpose(square)},
        {"a square with Inf", square, matrix({{inf, 0, 1}, {1, 1, 1}, {0, 0, 1}})},
        {"a square with NaN", square, matrix({{1, nan, 1}, {1, 1, 1}, {0, 0, 1}})},
        {"negative zeros in a square", matrix({{-0.0, 1}, {-0.0, -0.0}}), matrix({{1, -0.0}, {-0.0, -0.0}})},
        {"a complex square", square, complex_array(square, transpose(square))},
        {"text squares", text_rows({"ab", "cd"}), text_rows({"ef", "gh"})},
    };
    for (const auto& [what, a, b] : cases) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(identical(a * b, blas_product(a, b)));
    }
    EXPECT_TRUE((sparse(square) * column({1, 2, 3})).issparse());
}

}  // namespace
