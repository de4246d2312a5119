// The matrix product.
#include "tests/support/fixture.h"

namespace {

using Product = RuntimeTest;

Array product_by_definition(const Array& a, const Array& b) {
    const auto left = elements(a), right = elements(b);
    // The result is declared complex even for real operands, so only its values can be compared;
    // the caller checks the complex flag on its own.
    Array c(1, a.rows(), b.cols());
    for (int row = 0; row < a.rows(); ++row) {
        for (int col = 0; col < b.cols(); ++col) {
            std::complex<double> sum = 0;
            // Elements lie column by column and count from 0 here, whereas the accessors c.r and
            // c.i below count from 1.
            for (int k = 0; k < a.cols(); ++k) sum += left[row + k * a.rows()] * right[k + col * b.rows()];
            c.r(row + 1, col + 1) = sum.real();
            c.i(row + 1, col + 1) = sum.imag();
        }
    }
    return c;
}

// A random matrix in which about this share of the elements is not zero.
Array scattered(int rows, int cols, bool complex, double share) {
    const Array x = random_matrix(rows, cols, complex), chance = random_matrix(rows, cols);
    for (int k = 1; k <= x.size(); ++k) {
        // Both parts of a complex element are cleared together. A share of 0 keeps nothing, since
        // no absolute value is below 0, and gives an all-zero matrix.
        if (std::abs(chance.r(k)) < share) continue;
        x.r(k) = 0;
        if (complex) x.i(k) = 0;
    }
    return x;
}

TEST_F(Product, AgreesWithTheDefinitionInEveryStorage) {
    const struct {
        int m, k, n;
        double share;
    } cases[] = {{4, 3, 5, 1},   {6, 5, 1, 0.6},     {1, 5, 6, 0.6}, {1, 7, 1, 1},
                 {4, 1, 3, 0.6}, {200, 12, 6, 0.03}, {3, 3, 3, 0}};
    for (const auto& [m, k, n, share] : cases) {
        // The bits of kinds are 1 for a complex a, 2 for a complex b, 4 for a sparse a and 8 for a
        // sparse b. The value 6 is a sparse real a times a full complex b, which must give a
        // sparse complex result.
        for (int kinds = 0; kinds < 16; ++kinds) {
            SCOPED_TRACE(testing::Message() << m << 'x' << k << 'x' << n << ", kinds " << kinds);
            // The right operand is denser, so that very sparse cases still have products to add:
            // 0.03 becomes 0.3, and 0.6 is capped at 0.8.
            const Array a = scattered(m, k, kinds & 1, share),
                        b = scattered(k, n, kinds & 2, std::min(10 * share, 0.8));
            const Array c = mtimes(kinds & 4 ? sparse(a) : a, kinds & 8 ? sparse(b) : b);
            EXPECT_ARRAY_NEAR(c, product_by_definition(a, b), 1e-14);
            // The flags follow the operands and not the values, so even the all-zero case must
            // stay complex or sparse.
            EXPECT_EQ(c.isc(), (kinds & 3) != 0);
            EXPECT_EQ(c.issparse(), (kinds & 12) != 0);
        }
    }
}

TEST_F(Product, ScalarAndEmptyOperandsMultiplyElementwise) {
    EXPECT_ARRAY_EQ(2 * row({1, 2, 3}), row({2, 4, 6}));
    EXPECT_ARRAY_EQ(counting({2, 2, 2}) * 1, counting({2, 2, 2}));
    // An empty operand is accepted before any check that the sizes fit.
    EXPECT_ARRAY_EQ(nop_M * counting({2, 2}), nop_M);
}

TEST_F(Product, SparseResultKeepsCancelledEntries) {
    const Array c = sparse(matrix({{1, 1}, {0, 0}})) * column({1, -1});
    // The first row adds 1 and -1 to 0, yet its entry stays stored and is counted; the second row
    // never gets an entry.
    EXPECT_EQ(c.getnnz(), 1);
    EXPECT_ARRAY_EQ(c, column({0, 0}));
}

TEST_F(Product, RefusesOperandsThatDoNotFit) {
    const Array a = named("a", counting({2, 3}));
    EXPECT_FAILS(a * counting({2, 4}), "*: wrong dimensions of: a 2x3, ? 2x4");
    EXPECT_FAILS(sparse(a) * a, "*: wrong dimensions of: ? 2x3, a 2x3");
    EXPECT_FAILS(a * named("b", counting({3, 2, 2})), "*: 2-d matrix expected, but matrix b has 3 dimensions");
    // The result would have 50000 * 50000 = 2.5e9 entries, more than a 32-bit int can count.
    EXPECT_FAILS(sparse(ones(50000, 1)) * ones(1, 50000), "Out of memory!");
}

}  // namespace
