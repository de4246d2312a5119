// The determinant of small matrices beside that of the LU factorisation by LAPACK.
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "linalg/dense_lu.h"
#include "linalg/operands.h"
#include "tests/support/fixture.h"

namespace {

using SmallDeterminant = RuntimeTest;

constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;

Array lapack_determinant(const Array& a) { return DenseLu(working_copy(a)).determinant(); }

TEST_F(SmallDeterminant, GivesTheBitsOfLapackOnRandomMatrices) {
    for (const int order : {2, 3}) {
        for (int trial = 0; trial < 2000; ++trial) {
            // The factor runs through nine powers of ten, from 1e-4 to 1e4: trial 13 gives 13 % 9
            // - 4 = 0, a factor of 1.
            const Array a = random_matrix(order, order) * std::pow(10.0, trial % 9 - 4);
            double small = 0;
            const bool served = small_determinant(a, small);
            ASSERT_TRUE(serves_as_expected(served, true)) << order << " " << trial;
            // The value in small is compared only when the step reports that it served.
            if (served) {
                ASSERT_TRUE(identical(small, lapack_determinant(a))) << order << " " << trial;
            }
        }
    }
}

struct Case {
    const char* what;
    Array a;
    bool within_reach;  // whether the small step gives the determinant, or hands over
};

TEST_F(SmallDeterminant, ServesOrHandsOver) {
    // Some rows differ from a neighbour by very little. Doubles near 9 lie about 1.78e-15 apart,
    // so 9 + 1e-15 rounds up to the next one and the matrix stays just off the singular one below
    // it. In the overflow row, eliminating the -1 adds 1e308 to 1e308, which passes DBL_MAX
    // although every element is finite.
    const Case cases[] = {
        {"negative zeros", matrix({{-0.0, 1}, {1, -0.0}}), true},
        {"zeros beside the pivot", matrix({{2, -0.0, 0}, {-0.0, 3, 0}, {0, -0.0, -5}}), true},
        {"equal magnitudes for the pivot", matrix({{1, 2, 3}, {-1, 5, 1}, {1, 1, 7}}), true},
        {"whole numbers", matrix({{8, 1, 6}, {3, 5, 7}, {4, 9, 2}}), true},
        {"nearly singular", matrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9 + 1e-15}}), true},
        {"singular", matrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), false},
        {"a zero column", matrix({{0, 1}, {0, 2}}), false},
        {"a subnormal pivot", matrix({{1e-310, 0}, {0, 1}}), false},
        {"the smallest normal pivot", matrix({{DBL_MIN, 0}, {0, 1}}), true},
        {"an overflow on the way", matrix({{1, 1e308, 0}, {-1, 1e308, 0}, {0, 0, 1}}), false},
        {"NaN", matrix({{1, nan}, {3, 4}}), false},
        {"Inf", matrix({{1, 2, 3}, {4, inf, 6}, {7, 8, 9}}), false},
        {"-Inf in the first column", matrix({{-inf, 2}, {3, 4}}), false},
        {"order 1", 5, false},
        {"order 4", matrix({{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 0}, {0, 0, 0, 4}}), false},
        {"complex", complex_array(matrix({{1, 2}, {3, 4}}), matrix({{0, 1}, {0, 0}})), false},
        {"sparse", sparse(matrix({{1, 2}, {3, 4}})), false},
        {"not square", matrix({{1, 2, 3}, {4, 5, 6}}), false},
        {"a page of one", reshape(matrix({{2, 1, 0, 1, 3, 1, 0, 1, 4}}), 3, 3, 1), true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        double small = 0;
        const bool served = small_determinant(row.a, small);
        EXPECT_TRUE(serves_as_expected(served, row.within_reach));
        if (served) {
            EXPECT_TRUE(identical(small, lapack_determinant(row.a)));
        }
    }
}

// The product of pivots with the C library's frexp and ldexp, which pivot_product does inline for normal numbers.
double product_by_the_library(const std::vector<double>& pivots) {
    // The running product is held as a mantissa of magnitude 0.5 up to 1 and a separate int
    // exponent, so no partial product of finite pivots can overflow or underflow. For 3, -5, 0.125
    // the mantissa goes 0.75, -0.9375, -0.9375 and the exponent 2, 4, 1, which gives -0.9375 * 2 =
    // -1.875.
    double mantissa = 1;
    int exponent = 0;
    for (const double pivot : pivots) {
        int of_pivot = 0, of_product = 0;
        // The product of two mantissas can fall below 0.5, so it is split again and both exponents
        // are added: 0.75 * -0.625 = -0.46875 becomes -0.9375 with exponent -1.
        mantissa = std::frexp(mantissa * std::frexp(pivot, &of_pivot), &of_product);
        exponent += of_pivot + of_product;
    }
    // Only this last step can bring a finite product out of range: 1e300 times 1e300 becomes Inf
    // here.
    return std::ldexp(mantissa, exponent);
}

TEST_F(SmallDeterminant, PivotProductsAgreeWithTheLibrary) {
    // A result in range is not enough for the plain product. DBL_MAX, 2, 0.25 ends at half of
    // DBL_MAX but overflows after the second pivot, and 0x1p-1074, 0x1p1023, 4 ends at 0x1p-49 but
    // starts from a subnormal number.
    const struct {
        std::vector<double> pivots;
        bool plain;  // whether every partial product is a normal number, and the plain product serves
    } rows[] = {
        {{3, -5, 0.125}, true},
        {{-2, -3, -4}, true},
        {{1e150, 1e150, 1e-300}, true},
        {{DBL_MAX, 0.5}, true},
        {{1e300, 1e300}, false},
        {{1e-300, 1e-20}, false},
        {{1e-310, 3}, false},
        {{DBL_MIN, 0.5}, false},
        {{DBL_MAX, 2, 0.25}, false},
        {{0, 5}, false},
        {{-0.0, 1}, false},
        {{nan, 1}, false},
        {{inf, 2}, false},
        {{-inf, 0}, false},
        {{1e-200, 1e-200, 2}, false},
        {{0x1p-1074, 0x1p1023, 4}, false},
        {{0x1.8p-1022, 0.5}, false},
        {{0.75, 1e-308}, false},
    };
    // Each row is taken by value because rows is const, while the view needs a pointer to elements
    // that are not.
    for (auto [pivots, plain] : rows) {
        SCOPED_TRACE(testing::PrintToString(pivots));
        const kernels::VectorView<double> view(pivots.data(), static_cast<int>(pivots.size()));
        const double expected = product_by_the_library(pivots);
        EXPECT_TRUE(identical(pivot_product(view), expected));
        const std::optional<double> plain_product = plain_pivot_product(view);
        EXPECT_EQ(plain_product.has_value(), plain);
        // Where the plain product serves it must have the same bits as the scaled one: powers of
        // two do not change how a product rounds while it stays normal.
        if (plain_product) {
            EXPECT_TRUE(identical(*plain_product, expected));
        }
    }
}

// The whole of det beside LAPACK's determinant, rounded as det rounds that of whole numbers.
TEST_F(SmallDeterminant, DetAgreesWithTheGeneralPath) {
    const Array matrices[] = {
        matrix({{8, 1, 6}, {3, 5, 7}, {4, 9, 2}}),
        matrix({{2, 4}, {1, 2}}),
        matrix({{-0.0, 0}, {0, -0.0}}),
        matrix({{3, 1}, {6, 2.5}}),
        matrix({{1, nan}, {3, 4}}),
        matrix({{-inf, 2}, {3, 4}}),
        matrix({{0.1, 0.2}, {0.3, 0.4}}),
        named("a", matrix({{1, 2}, {3, 4}})),
    };
    for (const Array& a : matrices) {
        const Array general = lapack_determinant(a);
        // Adding 0.0 turns a negative zero, which std::round keeps, into a positive one; identical
        // is meant to compare with what det returns for whole numbers.
        if (isint(a)) *general.pr = std::round(*general.pr) + 0.0;
        EXPECT_TRUE(identical(det(a), general)) << text(a);
    }
    // This value is worked out independently of LAPACK: 8 * (10 - 63) - 1 * (6 - 28) + 6 * (27 -
    // 20) = -424 + 22 + 42 = -360.
    EXPECT_EQ(det(matrix({{8, 1, 6}, {3, 5, 7}, {4, 9, 2}})).r(1), -360);
}

}  // namespace
