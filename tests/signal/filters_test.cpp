/*
 * Checks filtering, convolution and resampling against direct_convolution, a plain double loop
 * that acts as the definition, and against small cases worked by hand. filter is verified by its
 * equation, conv and conv2 by direct sums, filter2 and the separable form by conv2, and upfirdn by
 * its separate steps. In the loops over kinds, the low bits choose which operands are complex, so
 * the mixtures of real and complex are covered.
 */
#include "tests/support/fixture.h"

namespace {

using Filter = RuntimeTest;
using Convolution = RuntimeTest;
using Multirate = RuntimeTest;

// Each element of b adds a copy of a, shifted by its place and scaled by its value: (1, 2) with
// (1, 1) gives (1, 2, 0) + (0, 1, 2) = (1, 3, 2).
Array direct_convolution(const Array& a, const Array& b) {
    Array c = zeros(size(a) + size(b) - 1);
    for (int r = 0; r < b.rows(); ++r) {
        for (int s = 0; s < b.cols(); ++s) {
            const Array rows = colon(1, a.rows()) + r, cols = colon(1, a.cols()) + s;
            c(rows, cols) = c(rows, cols) + times(b(r + 1, s + 1), a);
        }
    }
    return c;
}

TEST_F(Filter, SolvesTheDifferenceEquation) {
    for (int kinds = 0; kinds < 8; ++kinds) {
        const Array b = random_matrix(2 + kinds % 3, 1, kinds & 1), x = random_matrix(20, 1, kinds & 2);
        const Array a = random_matrix(3, 1, kinds & 4) + 4 * eye(3, 1), samples = colon(1, 20);
        // The difference equation says that a convolved with y equals b convolved with x. Only the
        // first 20 samples are compared, since y is cut off there and its later terms are missing.
        EXPECT_ARRAY_NEAR(direct_convolution(filter(b, a, x), a)(samples), direct_convolution(x, b)(samples), 1e-14);
    }
    // The first output is 0 and leaves 4 + 2 = 6 in the first state; 6 comes out next and feeds
    // back 0.5 * 6 = 3 two samples later.
    EXPECT_ARRAY_EQ(
        filter(sparse(row({0, 1})), sparse(row({1, 0, -0.5})), sparse(row({4, 0, 0, 0})), sparse(row({0, 2}))),
        row({0, 6, 0, 3}));
    EXPECT_ARRAY_EQ(filter(row({1, 1}), 1, row({1, 2}), i), complex_array(row({1, 3}), row({1, 0})));
}

TEST_F(Filter, InPiecesEqualsAtOnceAlongEveryDimension) {
    const Array b = row({1, 2, 3, 4, 5}), a = row({2, 0.5, 0.25});
    // The head is real and the tail complex, so the states change type between the two calls.
    const Array head = reshape(random_matrix(64, 1), 4, 4, 4), tail = reshape(random_matrix(64, 1, true), 4, 4, 4);
    for (int dim = 1; dim <= 3; ++dim) {
        Array whole, final_states, first, second, states;
        filter(b, a, cat(dim, head, tail), nop_M, dim, i_o, whole, final_states);
        filter(b, a, head, nop_M, dim, i_o, first, states);
        // shared may use the same storage as states, while adding 0 makes an independent array.
        // The call below that overwrites states must not change what shared holds.
        const Array shared = states, before = states + 0;
        filter(b, a, tail, states, dim, i_o, second, states);
        EXPECT_ARRAY_EQ(cat(dim, first, second), whole);
        EXPECT_ARRAY_EQ(states, final_states);
        EXPECT_ARRAY_EQ(shared, before);
    }
}

TEST_F(Filter, States) {
    Array x = row({1, 2, 3}), states;
    // The states are what is still owed to later outputs: 2 + 3 = 5 for the next one and 3 for the
    // one after.
    filter(row({1, 1, 1}), 1, x, i_o, x, states);
    EXPECT_ARRAY_EQ(x, row({1, 3, 6}));
    EXPECT_ARRAY_EQ(states, column({5, 3}));
    // One state vector serves both rows.
    EXPECT_ARRAY_EQ(filter(row({1, 0, 0}), 1, zeros(2, 3), column({7, 8}), 2), matrix({{7, 8, 0}, {7, 8, 0}}));
    filter(2, 4, x, i_o, x, states);
    EXPECT_ARRAY_EQ(x, row({0.5, 1.5, 3}));
    EXPECT_ARRAY_EQ(states, nop_M);
    EXPECT_ARRAY_EQ(filter(nop_M, 1, x), nop_M);
}

TEST_F(Filter, WithoutFeedbackForgetsAMissingSample) {
    // The NaN touches the two outputs whose window holds it; with feedback it would persist.
    EXPECT_ARRAY_EQ(filter(row({1, 1}), 1, row({1, NAN, 1, 1, 1})), row({1, NAN, NAN, 2, 2}));
}

TEST_F(Filter, Errors) {
    const Array b = row({1, 2, 3});
    EXPECT_FAILS(filter(b, row({0, 1}), b), "filter: a(1) must be non-zero");
    EXPECT_FAILS(filter(b, 1, b, nop_M, 3), "filter: dim argument may not be more then the number of dimensions");
    Array y = 1, states = 1;
    EXPECT_FAILS(filter(b, 1, ones(4, 3), ones(2), i_o, y, states),
                 "filter: zi must have same dimensions as x (except on the working dimension) or be a vector");
    EXPECT_TRUE(isempty(y) && isempty(states));
}

TEST_F(Filter, Division) {
    Array q, r;
    // (1, 1) times (1, 2, 3) is (1, 3, 5, 3), which leaves a remainder of 1 in the last place. The
    // results lie the way the dividend does, not the divisor.
    deconv(row({1, 3, 5, 4}), column({1, 1}), i_o, q, r);
    EXPECT_ARRAY_EQ(q, row({1, 2, 3}));
    EXPECT_ARRAY_EQ(r, row({0, 0, 0, 1}));
    deconv(column({2, 3, 5, 4}), row({1, 1, 1}), i_o, q, r);
    EXPECT_ARRAY_EQ(q, column({2, 1}));
    EXPECT_ARRAY_EQ(r, column({0, 0, 2, 3}));
    deconv(row({1, 2}), row({1, 2, 3}), i_o, q, r);
    EXPECT_ARRAY_EQ(q, 0);
    EXPECT_ARRAY_EQ(r, row({1, 2}));
    EXPECT_FAILS(deconv(row({1, 2, 3}), row({0, 1}), i_o, q, r), "filter: a(1) must be non-zero");
    EXPECT_TRUE(isempty(q) && isempty(r));
}

TEST_F(Convolution, BothPathsMatchTheDefinition) {
    for (const auto& [first, second] : {std::pair{3, 5}, {2500, 4}, {500, 499}, {525, 500}}) {
        for (int kinds = 0; kinds < 4; ++kinds) {
            const Array u = random_matrix(first, 1, kinds & 1), v = random_matrix(second, 1, kinds & 2), y = conv(u, v);
            EXPECT_ARRAY_NEAR(y, direct_convolution(u, v), 1e-12);
            // Two real operands, kinds 0, are the one case that must give a real result.
            EXPECT_EQ(y.isc(), kinds != 0);
        }
    }
}

TEST_F(Convolution, ShapesOfVectors) {
    EXPECT_ARRAY_EQ(conv(column({1, 2}), row({1, 2, 3})), row({1, 4, 7, 6}));
    EXPECT_ARRAY_EQ(conv(row({1, 2}), sparse(column({0, 1}))), column({0, 1, 2}));
    // The matrix is read by columns as 1, 2, 3, 4, and the result is a column although the other
    // operand is a row.
    EXPECT_ARRAY_EQ(conv(counting({2, 2}), row({1, 1})), column({1, 3, 5, 7, 4}));
    EXPECT_ARRAY_EQ(conv(3, row({1, 2})), row({3, 6}));
    EXPECT_ARRAY_EQ(conv(nop_M, 3), nop_M);
}

TEST_F(Convolution, ANaNReachesOnlyItsNeighbours) {
    Array u = ones(1, 600);
    u(1) = NaN;
    // Of the 1099 outputs only the 500 that include u(1) may be NaN; a transform of the whole
    // signal would spoil them all.
    EXPECT_ARRAY_EQ(sum(isnan(conv(u, ones(1, 500)))), 500);
    // A zero coefficient contributes nothing, even against NaN, hence the final 0.
    EXPECT_ARRAY_EQ(conv(row({1, NAN}), row({1, 0})), row({1, NAN, 0}));
    EXPECT_ARRAY_EQ(conv2(row({NAN, 1, 1}), row({0, 1})), row({0, NAN, 1, 1}));
}

TEST_F(Convolution, RegionsOfMatrices) {
    for (int kinds = 0; kinds < 4; ++kinds) {
        const Array a = random_matrix(6, 5, kinds & 1), b = random_matrix(2, 3, kinds & 2);
        // The whole is 7 by 7; valid keeps the 5 by 3 part where b lies fully inside a, whichever
        // operand comes first.
        const Array whole = direct_convolution(a, b), valid = whole(colon(2, 6), colon(3, 5));
        EXPECT_ARRAY_NEAR(conv2(a, sparse(b)), whole, 1e-14);
        EXPECT_ARRAY_NEAR(conv2(b, a, TM("")), whole, 1e-14);
        EXPECT_ARRAY_NEAR(conv2(a, b, TM("same")), whole(colon(2, 7), colon(2, 6)), 1e-14);
        EXPECT_ARRAY_NEAR(conv2(b, a, TM("same")), whole(colon(4, 5), colon(3, 5)), 1e-14);
        EXPECT_ARRAY_NEAR(conv2(a, b, TM("valid")), valid, 1e-14);
        EXPECT_ARRAY_NEAR(conv2(b, a, TM("valid")), valid, 1e-14);
    }
    EXPECT_ARRAY_EQ(conv2(ones(3), ones(1, 4), TM("valid")), nop_M);
    EXPECT_ARRAY_EQ(conv2(ones(3), nop_M), nop_M);
    EXPECT_FAILS(conv2(named("A", ones(2, 2, 2)), 1), "conv2: 2-d matrix expected, but matrix A has 3 dimensions");
}

TEST_F(Convolution, SeparableAndCorrelation) {
    const Array a = random_matrix(6, 5), u = random_matrix(2, 1, true), v = random_matrix(1, 3);
    EXPECT_ARRAY_NEAR(conv2(u, v, a), conv2(a, u * v), 1e-14);
    for (const Array& shape : {TM("full"), TM("same"), TM("valid")}) {
        EXPECT_ARRAY_NEAR(conv2(transpose(u), v, a, shape), conv2(a, u * v, shape), 1e-14);
        // filter2 correlates, which is convolution with b turned by half a turn; b is not
        // conjugated.
        for (const Array& b : {u, v, u * v})
            EXPECT_ARRAY_NEAR(filter2(b, a, shape), conv2(a, rot90(b, 2), shape), 1e-14);
    }
    EXPECT_ARRAY_EQ(filter2(row({1, 2}), row({1, 2, 3})), row({5, 8, 3}));
    EXPECT_ARRAY_EQ(filter2(nop_M, a), nop_M);
    EXPECT_FAILS(filter2(1, named("X", ones(2, 2, 2))), "filter2: 2-d matrix expected, but matrix X has 3 dimensions");
}

TEST_F(Multirate, EqualsItsThreeSteps) {
    for (const auto& [p, q, taps] : {std::tuple{1, 1, 3}, {3, 2, 7}, {2, 5, 2}, {4, 7, 1}}) {
        const Array x = random_matrix(1, 9, p > 1), h = random_matrix(1, taps, q > 2);
        Array upsampled;
        upsampled(colon(0, 8) * p + 1) = x;
        const Array filtered = direct_convolution(reshape(upsampled, 1, upsampled.size()), h);
        EXPECT_ARRAY_NEAR(upfirdn(x, h, p, q), filtered(colon(1, q, filtered.size())), 1e-14);
    }
    // Stuffed with zeros, the signal would have 6e9 + 1 elements, yet only four samples come out,
    // so the answer must not depend on building it.
    EXPECT_ARRAY_EQ(upfirdn(colon(1, 4), 1, 2e9, 2e9), colon(1, 4));
}

TEST_F(Multirate, ColumnsAndErrors) {
    const Array x = counting({2, 2});
    EXPECT_ARRAY_EQ(upfirdn(x, row({1, 1})), matrix({{1, 3}, {3, 7}, {2, 4}}));
    EXPECT_ARRAY_EQ(upfirdn(row({1, 1}), x, 2), vertcat(x, x));
    EXPECT_ARRAY_EQ(upfirdn(x, sparse(eye(2))), matrix({{1, 0}, {2, 3}, {0, 4}}));
    EXPECT_ARRAY_EQ(upfirdn(nop_M, 1), nop_M);
    EXPECT_ARRAY_EQ(l_2724(nop_M, 1, 1, 1), 0);
    EXPECT_FAILS(upfirdn(x, ones(3)), "upfirdn: x and h must have the same number of columns");
    EXPECT_FAILS(upfirdn(x, 1, 0.4), "upfirdn: p and q must be positive");
    EXPECT_FAILS(l_2724(1, 1, 1, 0), "upfirdn: p and q must be positive");
    EXPECT_FAILS(upfirdn(colon(1, 9), 1, 1e9), "Out of memory!");
    EXPECT_FAILS(upfirdn(colon(1, 9), 1, 3e9, 6e9), "Out of memory!");
}

}  // namespace
