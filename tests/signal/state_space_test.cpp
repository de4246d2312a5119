/*
 * Linear systems are converted between state-space, transfer-function and zero-pole-gain form,
 * then compared with hand-worked numbers or with identities that hold for random systems.
 * Conversions write into the fixture's arrays, and later calls often read what earlier ones left
 * there, so the order of statements within a test matters. The last tests step a system through
 * time and solve it at given frequencies.
 */
#include "tests/support/fixture.h"

namespace {

class Systems : public RuntimeTest {
protected:
    // GoogleTest builds a new fixture for each test, so values carry over between calls of one
    // test but not between tests.
    Array a, b, c, d, num, den, z, p, k;
};

TEST_F(Systems, SizeCheck) {
    const Array square = eye(2), input = ones(2, 1), output = ones(1, 2);
    EXPECT_EQ(text(abcdchk(ones(2, 3), input)), "abcdchk: a is not square");
    EXPECT_EQ(text(abcdchk(square, 1, output, 0)), "abcdchk: a and b have different number of rows");
    EXPECT_EQ(text(abcdchk(square, input, 1, 0)), "abcdchk: a and c have different number of columns");
    EXPECT_EQ(text(abcdchk(square, input, output, input)), "abcdchk: c and d have different number of rows");
    EXPECT_EQ(text(abcdchk(square, input, output, output)), "abcdchk: b and d have different number of columns");
    Array message;
    abcdchk(square, input, nop_M, nop_M, i_o, message, a, b, c, d);
    EXPECT_TRUE(message.isstr() && isempty(message));
    EXPECT_ARRAY_EQ(horzcat(a, b), horzcat(square, input));
}

TEST_F(Systems, ControllerForm) {
    // The denominator's leading zero is dropped and everything is divided by 2, giving s^2 + 3s +
    // 2. The second numerator becomes s^2, so d takes 1 and c the remainder -3, -2.
    tf2ss(matrix({{0, 0, 2, 6}, {0, 2, 0, 0}}), column({0, 2, 6, 4}), i_o, a, b, c, d);
    EXPECT_ARRAY_EQ(a, matrix({{-3, -2}, {1, 0}}));
    EXPECT_ARRAY_EQ(b, column({1, 0}));
    EXPECT_ARRAY_EQ(c, matrix({{1, 3}, {-3, -2}}));
    EXPECT_ARRAY_EQ(d, column({0, 1}));
    ss2tf(a, b, c, d, i_o, num, den);
    EXPECT_ARRAY_NEAR(num, matrix({{0, 1, 3}, {1, 0, 0}}), 1e-14);
    EXPECT_ARRAY_NEAR(den, row({1, 3, 2}), 1e-14);

    tf2ss(6, 2, i_o, a, b, c, d);
    EXPECT_TRUE(isempty(a) && isempty(b) && isempty(c));
    EXPECT_ARRAY_EQ(d, 3);
    EXPECT_FAILS(tf2ss(row({1, 2, 3}), row({1, 2}), i_o, a, b, c, d),
                 "tf2ss: numerator order exceeds denominator order");
    // d held 3 from the call before, so the failure has cleared it.
    EXPECT_TRUE(isempty(d));
}

TEST_F(Systems, TransferFunctionMatchesTheResolvent) {
    for (const bool complex : {false, true}) {
        a = random_matrix(4, 4, complex), b = random_matrix(4, 2), c = random_matrix(3, 4), d = random_matrix(3, 2);
        // At s, num over den must equal c (sI - a)^-1 b + d for the second input. Four states give
        // degree 4, hence five powers.
        const Array s = 1 + 2 * i, powers = power(s, column({4, 3, 2, 1, 0}));
        const Array response = c * inv(s * eye(4) - a) * b(c_p, 2);
        ss2tf(a, sparse(b), c, d, 2, i_o, num, den);
        EXPECT_ARRAY_NEAR(num * powers / (den * powers), response + d(c_p, 2), 1e-13);
        ss2tf(a, b, c, nop_M, 2, i_o, num, den);
        EXPECT_ARRAY_NEAR(num * powers / (den * powers), response, 1e-13);
    }
    ss2tf(nop_M, nop_M, nop_M, row({5, 7}), 2, i_o, num, den);
    EXPECT_ARRAY_EQ(horzcat(num, den), row({7, 1}));
    ss2tf(eye(2), column({NAN, 1}), row({1, 1}), 0, i_o, num, den);
    EXPECT_TRUE(istrue(isnan(num)));
}

TEST_F(Systems, ConversionStopsAtTheFirstError) {
    const Array inputs = named("b", eye(2));
    num = den = 1;
    EXPECT_FAILS(ss2tf(eye(2), inputs, row({1, 1}), row({0, 0}), i_o, num, den),
                 "*: wrong dimensions of: b 2x2, ? 1x2");
    EXPECT_TRUE(isempty(num) && isempty(den));
    EXPECT_FAILS(ss2zp(eye(2), 1, 1, 0, i_o, z, p), "ss2tf: a, b, c and d do not make a system with one input");
    ss2zp(eye(2), inputs, row({1, 1}), row({0, 0}), 3, i_o, z, p, k);
    ss2tf(eye(2), inputs, row({1, 1}), zeros(2), 1, i_o, num, den);
    EXPECT_EQ(take_errors().size(), 2);
    EXPECT_TRUE(isempty(p) && isempty(den));
}

TEST_F(Systems, ZerosPolesAndGains) {
    // Shorter zero lists are padded with INFINITY, which zp2tf skips on the way back. The second
    // row, -2s + 10 over 2s + 6, has zero 5 and gain -1.
    tf2zp(matrix({{2, -6, 4}, {0, -2, 10}, {0, 0, 0}}), row({2, 6}), i_o, z, p, k);
    EXPECT_ARRAY_NEAR(sort(z), matrix({{1, 5, INFINITY}, {2, INFINITY, INFINITY}}), 1e-14);
    EXPECT_ARRAY_EQ(p, -3);
    EXPECT_ARRAY_EQ(k, column({1, -1, 0}));
    zp2tf(z, p, k, i_o, num, den);
    EXPECT_ARRAY_NEAR(num, matrix({{1, -3, 2}, {0, -1, 5}, {0, 0, 0}}), 1e-14);
    EXPECT_ARRAY_EQ(den, row({1, 3}));

    zp2tf(nop_M, row({-1, -2}), row({3, 4}), i_o, num, den);
    EXPECT_ARRAY_EQ(num, matrix({{0, 0, 3}, {0, 0, 4}}));
    // A row of zeros means one zero for each of two outputs, so a single gain is one short.
    EXPECT_FAILS(zp2tf(row({1, 2}), row({3, 4}), 5, i_o, num, den), "zp2tf: k is too small");
    EXPECT_TRUE(isempty(num) && isempty(den));
}

TEST_F(Systems, RoundingErrorsMakeNoZerosButSmallNumeratorsKeepTheirs) {
    tf2zp(row({1e-17, 1, 2}), 1, i_o, z, p);
    EXPECT_ARRAY_EQ(z, -2);
    // Both coefficients are tiny, so neither counts as a rounding error beside the other and the
    // zero -2 stays.
    tf2zp(row({1e-17, 2e-17}), row({1, 1}), i_o, z, p, k);
    EXPECT_ARRAY_EQ(z, -2);
    EXPECT_EQ(scalar(k), 1e-17);

    for (const Array& wanted : {nop_M, Array(-4), row({-4, -5})}) {
        zp2ss(wanted, row({-1, -2, -3}), 2, i_o, a, b, c, d);
        const Array turn = orth(random_matrix(3, 3));
        // An orthogonal change of states keeps the transfer function but fills the matrices, so
        // rounding could leave tiny leading numerator coefficients.
        ss2zp(transpose(turn) * a * turn, transpose(turn) * b, c * turn, d, i_o, z, p, k);
        EXPECT_ARRAY_NEAR(sort(-z), -transpose(wanted), 1e-11);
        EXPECT_ARRAY_NEAR(sort(p), column({-3, -2, -1}), 1e-11);
        EXPECT_ARRAY_NEAR(k, 2, 1e-11);
    }
}

TEST_F(Systems, TimeResponse) {
    // Each bit of kinds makes one of a, b, u and start complex.
    for (int kinds = 0; kinds < 16; ++kinds) {
        a = random_matrix(3, 3, kinds & 1), b = random_matrix(3, 2, kinds & 2);
        const Array u = random_matrix(5, 2, kinds & 4), start = random_matrix(1, 3, kinds & 8);
        // Rows are time steps: row n + 1 is row n times a' plus input n times b', so the last
        // input has no effect.
        const Array x = ltitr(sparse(a), b, u, start), next = x * transpose(a) + u * transpose(b);
        EXPECT_ARRAY_NEAR(x, vertcat(start, next(colon(1, 4), c_p)), 1e-14);
    }
    EXPECT_ARRAY_EQ(ltitr(0.5, 1, ones(3, 1)), column({0, 1, 1.5}));
    EXPECT_ARRAY_EQ(ltitr(0.5, 1, 1, 2), 2);
    EXPECT_ARRAY_EQ(ltitr(a, b, nop_M), nop_M);
    EXPECT_FAILS(ltitr(a, b, ones(2), 1), "ltitr: a is not square or rows(a)<>size(x0)");
    EXPECT_FAILS(ltitr(a, b, ones(3)), "ltitr: rows(b)<>size(x0) or cols(b)<>cols(u)");
}

TEST_F(Systems, FrequencyResponse) {
    a = random_matrix(3, 3), b = random_matrix(3, 2);
    const Array s = column({1, 2}) * i, g = ltifr(a, b, s);
    EXPECT_ARRAY_NEAR(g * diag(s) - a * g, b(c_p, row({1, 1})), 1e-14);
    EXPECT_ARRAY_EQ(ltifr(a, transpose(b(c_p, 1)), s), g);
    // One state uses only the first element of b: 1 / (1 + 1) = 0.5 and 1 / (3 + 1) = 0.25.
    EXPECT_ARRAY_EQ(ltifr(-1, row({1, 9}), row({1, 3})), row({0.5, 0.25}));
    EXPECT_FAILS(ltifr(ones(2, 3), 1, 1), "ltifr: a not square");
    EXPECT_FAILS(ltifr(a, ones(2), s), "mldivide: a,b does not have the same number of rows");
}

}  // namespace
