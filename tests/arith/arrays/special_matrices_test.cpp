// Diagonals and the classic test matrices.
#include "tests/support/fixture.h"

namespace {

using SpecialMatrices = RuntimeTest;

TEST_F(SpecialMatrices, DiagGoesBothWaysInEitherStorage) {
    const Array v = complex_array(column({1, 0, 3}), column({0, 0, -1}));
    for (const Array& stored : {v, sparse(v)}) {
        for (const int k : {-2, 0, 1}) {
            const Array d = diag(stored, k);
            EXPECT_EQ(d.rows(), 3 + std::abs(k));
            // The vector begins at (3, 1) for k = -2 and at (1, 2) for k = 1; the other subscript
            // stays 1.
            EXPECT_ARRAY_EQ(d(1 + std::max(-k, 0), 1 + std::max(k, 0)), 1);
            EXPECT_ARRAY_EQ(nnz(d), 2);
            EXPECT_ARRAY_EQ(diag(d, k), v);
            EXPECT_EQ(issparse(diag(d, k)), issparse(stored));
        }
    }
    // The offset is cut towards zero, so 1.9 selects the first diagonal above the main one: 3 and
    // 6.
    EXPECT_ARRAY_EQ(diag(counting({2, 4}), 1.9), column({3, 6}));
    EXPECT_ARRAY_EQ(diag(counting({4, 2}), -3), 4);
    EXPECT_TRUE(isempty(diag(magic(3), 5)) && isempty(diag(magic(3), -Inf)) && isempty(diag(nop_M)));
    EXPECT_FAILS(diag(v, 1e5), "Out of memory!");
    EXPECT_FAILS(diag(named("x", ones(2, 2, 2))), "diag: 2-d matrix expected, but matrix x has 3 dimensions");
}

TEST_F(SpecialMatrices, SmallOnesHaveTheirPublishedValues) {
    EXPECT_ARRAY_EQ(cauchy(2), matrix({{1 / 2.0, 1 / 3.0}, {1 / 3.0, 1 / 4.0}}));
    // Elements are 1 / (x(i) + y(j)); with x from 1 and y from 0 this is 1 / (i + j - 1), the
    // Hilbert matrix.
    EXPECT_ARRAY_EQ(cauchy(colon(1, 4), sparse(colon(0, 3))), hilb(4));
    EXPECT_ARRAY_EQ(compan(row({1, 2})), -2);
    EXPECT_ARRAY_EQ(compan(column({1, -6, 11, -6})), matrix({{6, -11, 6}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_ARRAY_EQ(hankel(row({1, 2, 3})), matrix({{1, 2, 3}, {2, 3, 0}, {3, 0, 0}}));
    // The column and the row share the corner element, and the column's 2 wins over the row's 9.
    // In toeplitz below, the column's 1 likewise wins over 7.
    EXPECT_ARRAY_EQ(hankel(row({1, 2}), row({9, 4, 5})), matrix({{1, 2, 4}, {2, 4, 5}}));
    EXPECT_ARRAY_EQ(toeplitz(row({1, 2}), sparse(row({7, 0, 9}))), matrix({{1, 0, 9}, {2, 1, 0}}));
    // A single vector is taken as the first row, and the part below the diagonal is its conjugate,
    // which makes the result Hermitian.
    EXPECT_ARRAY_EQ(toeplitz(horzcat(1, i)), complex_array(eye(2), matrix({{0, 1}, {-1, 0}})));
    EXPECT_ARRAY_EQ(vander(row({2, 3, 0})), matrix({{4, 2, 1}, {9, 3, 1}, {0, 0, 1}}));
    EXPECT_ARRAY_EQ(vander(horzcat(i, 2)), horzcat(vertcat(i, 2), ones(2, 1)));
    EXPECT_ARRAY_EQ(wilkinson(3), matrix({{1, 1, 0}, {1, 0, 1}, {0, 1, 1}}));
    EXPECT_ARRAY_EQ(diag(wilkinson(4)), column({1.5, 0.5, 0.5, 1.5}));
    EXPECT_ARRAY_EQ(wilkinson(1), 0);
    EXPECT_ARRAY_EQ(pascalM(3), matrix({{1, 1, 1}, {1, 2, 3}, {1, 3, 6}}));
    EXPECT_ARRAY_EQ(pascalM(3, 2), matrix({{0, 0, -1}, {0, -1, 2}, {-1, -1, 1}}));
    // No magic square of order 2 exists: the rows here add up to 4 and 6. The loop over the sums
    // below therefore starts at 3.
    EXPECT_ARRAY_EQ(magic(2), matrix({{1, 3}, {4, 2}}));
    EXPECT_ARRAY_EQ(magic(3), matrix({{8, 1, 6}, {3, 5, 7}, {4, 9, 2}}));
    EXPECT_ARRAY_EQ(magic(4), matrix({{16, 2, 3, 13}, {5, 11, 10, 8}, {9, 7, 6, 12}, {4, 14, 15, 1}}));
    EXPECT_ARRAY_EQ(magic(6)(colon(1, 2), c_p), matrix({{35, 1, 6, 26, 19, 24}, {3, 32, 7, 21, 23, 25}}));
}

TEST_F(SpecialMatrices, MagicSquaresOfEveryKindAreMagic) {
    for (int n = 3; n <= 18; ++n) {
        const Array m = magic(n);
        const Array sums = (BR(sum(m)), sum(transpose(m)), sum(diag(m)), sum(diag(fliplr(m))));
        // All row, column and diagonal sums must collapse into one value, which is 15 for n = 3.
        // The orders 3 to 18 include odd ones, multiples of 4 and the remaining even ones.
        EXPECT_ARRAY_EQ(unique(sums), n * (n * n + 1) / 2) << n;
        EXPECT_ARRAY_EQ(sort(m(c_p)), counting({n * n, 1})) << n;
    }
}

TEST_F(SpecialMatrices, HaveTheirDefiningProperties) {
    for (int n = 1; n <= 7; ++n) {
        const Array factor = pascalM(n, 1), root = pascalM(n, 2);
        EXPECT_ARRAY_EQ(factor * transpose(factor), pascalM(n));
        EXPECT_ARRAY_EQ(root * root * root, eye(n)) << n;
        // The Hilbert matrix holds rounded fractions, so this product needs a tolerance; the
        // integer products above are exact.
        EXPECT_ARRAY_NEAR(invhilb(n) * hilb(n), eye(n), 1e-7);
    }
    EXPECT_ARRAY_EQ(round(invhilb(12)), invhilb(12));
    // The elements of an inverse Hilbert matrix of order n add up to n squared.
    EXPECT_ARRAY_EQ(sum(sum(invhilb(10))), 100);
    EXPECT_ARRAY_EQ(hadamard(16) * transpose(hadamard(16)), 16 * eye(16));

    const Array three = gallery(3), five = gallery(5);
    // The eigenvalues are 1, 2 and 3, so the product of the three shifted matrices vanishes. The
    // fifth power of the other matrix vanishes because all its eigenvalues are 0.
    EXPECT_ARRAY_EQ((three - eye(3)) * (three - 2 * eye(3)) * (three - 3 * eye(3)), zeros(3));
    EXPECT_ARRAY_EQ(five * five * five * five * five, zeros(5));
    EXPECT_ARRAY_EQ(rosser(), transpose(rosser()));
    EXPECT_ARRAY_EQ(rosser() * column({1, 2, -2, -1, 14, 14, 7, 7}), zeros(8, 1));
}

TEST_F(SpecialMatrices, BadArgumentsGiveNothingOrAMessage) {
    using Generator = Array (*)(Array);
    // cauchy and pascalM also have two-argument forms, so the explicit element type is needed to
    // pick the overload with one.
    for (const Generator generator :
         std::initializer_list<Generator>{cauchy, hadamard, hilb, invhilb, magic, pascalM, wilkinson}) {
        for (const Array& order : {nop_M, sparse(0), Array(-3), NaN}) EXPECT_TRUE(isempty(generator(order)));
        // 65536 is a power of two, so hadamard too is stopped by the size and not by its own check
        // of the order.
        EXPECT_FAILS(generator(65536), "Out of memory!");
    }
    EXPECT_TRUE(isempty(gallery(4)));
    EXPECT_FAILS(hadamard(named("n", Array(6))), "hadamard: n not 2^N");
    EXPECT_FAILS(compan(ones(2)), "compan:x must be vector");
    EXPECT_FAILS(hankel(named("c", ones(2))), "hankel: c is not a vector");
    EXPECT_FAILS(hankel(1, named("r", ones(2))), "hankel: r is not a vector");
    EXPECT_FAILS(vander(ones(2)), "reshape: size is wrong");
}

}  // namespace
