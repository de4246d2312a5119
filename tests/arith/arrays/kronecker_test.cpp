/*
 * Checks the Kronecker product through its action on a vector, and at the limits of sparse
 * storage.
 */
#include "tests/support/fixture.h"

namespace {

using Kronecker = RuntimeTest;

TEST_F(Kronecker, ActsAsTwoSidedProduct) {
    // Bit 0 makes a complex, bit 1 makes b complex and bit 2 stores a as sparse.
    for (int kinds = 0; kinds < 8; ++kinds) {
        const Array a = triu(random_matrix(2, 3, kinds & 1)), b = tril(random_matrix(4, 5, kinds & 2));
        const Array x = random_matrix(5, 3), product = kron(kinds & 4 ? sparse(a) : a, b);
        EXPECT_ARRAY_NEAR(product * x(c_p), (b * x * transpose(a))(c_p), 1e-14);
        EXPECT_EQ(product.issparse(), kinds >= 4);
    }
    EXPECT_EQ(kron(speye(200), speye(200)).getnnz(), 40000);
    // The zero that sparse storage leaves out must still meet Inf and give NaN.
    EXPECT_ARRAY_EQ(kron(sparse(row({0, 1})), Inf), row({NAN, INFINITY}));
    EXPECT_ARRAY_EQ(kron(nop_M, 1), nop_M);
    // This result would have 90000 * 90000 = 8.1e9 elements, more than an int can count; the 1.6e9
    // above still fit.
    EXPECT_FAILS(kron(speye(300), speye(300)), "Out of memory!");
}

}  // namespace
