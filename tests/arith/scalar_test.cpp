// The elementary functions of the scalar library. Inexact reference values are from mpmath.
#include "arraxis/scalar.h"

#include <numbers>

#include "tests/arith/scalar_cases.h"

namespace {

using namespace scalar_cases;

constexpr double two_pi = 2 * std::numbers::pi;

// The bound is relative to each expected value. The pairs for qv_pyth have squares that overflow
// or vanish, and at 1e-20 the textbook logarithm for qv_asinh would give 0, since 1 + 1e-20 rounds
// to 1.
TEST(Scalar, ElementaryFunctionsAreAccurateOverTheirRange) {
    expect_within(2, {
                         {qv_sin(1e22), -0.8522008497671888},
                         {qv_cos(1e9 + 1), -0.00659904881026388},
                         {qv_tan(-1e15), 1.672414782127583},
                         {qv_sec(0.7), 1.307459259733594},
                         {qv_csc(0.7), 1.552270326957104},
                         {qv_cot(0.7), 1.1872418321266796},
                         {qv_asin(0.3), 0.3046926540153975},
                         {qv_acos(0.3), 1.2661036727794992},
                         {qv_atan(3), 1.2490457723982544},
                         {qv_asec(3), 1.2309594173407747},
                         {qv_acsc(3), 0.3398369094541219},
                         {qv_acot(-3), -0.3217505543966422},
                         {qv_atan2(1, -2), 2.677945044588987},
                         {qv_sinc(0.25), 0.9003163161571061},
                         {qv_sinh(0.7), 0.7585837018395335},
                         {qv_cosh(0.7), 1.255169005630943},
                         {qv_tanh(0.7), 0.6043677771171635},
                         {qv_sech(0.7), 0.796705459992875},
                         {qv_csch(0.7), 1.3182460914662972},
                         {qv_coth(0.7), 1.6546216358026296},
                         {qv_asinh(1e-20), 1e-20},
                         {qv_asinh(-2e5), -12.899219826096369},
                         {qv_asinh(1e300), 691.4686750787737},
                         {qv_acosh(1e300), 691.4686750787737},
                         {qv_atanh(1e-20), 1e-20},
                         {qv_asech(0.25), 2.0634370688955603},
                         {qv_acsch(4), 0.24746646154726346},
                         {qv_acoth(4), 0.25541281188299536},
                         {qv_exp(-700), 9.85967654375977e-305},
                         {qv_log(1e-300), -690.7755278982137},
                         {qv_pyth(3e300, 4e300), 5e300},
                         {qv_pyth(3e-300, 4e-300), 5e-300},
                     });
}

// With no rounding allowed, NaN still matches NaN. The exponents of qv_pow2 and qv_pow2_2 lose
// their fractions: 2.9 acts as 2 and -1.9 as -1, hence 3 / 2 = 1.5. Unlike std::hypot, qv_pyth
// lets a NaN win over an infinity.
TEST(Scalar, ExactAndSpecialValues) {
    expect_exactly({
        {qv_log10(1000), 3},
        {qv_log2(0x1p29), 29},
        {qv_acosh(-1e9), not_a_number},
        {qv_acoth(1), infinity},
        {qv_acot(-0.0), -std::numbers::pi / 2},
        {qv_sinc(0), 1},
        {qv_pyth(not_a_number, 0), not_a_number},
        {qv_pyth(infinity, not_a_number), not_a_number},
        {qv_pyth(infinity, -infinity), infinity},
        {qv_pow2(2.9), 4},
        {qv_pow2(1e300), infinity},
        {qv_pow2(not_a_number), not_a_number},
        {qv_pow2_2(3, -1.9), 1.5},
        {qv_pow2_2(3, -infinity), 0},
        {qv_pow2_2(-3, infinity), -infinity},
        {power(-2.0, 3.0), -8},
        {mpower(-8.0, 0.5), not_a_number},
    });
}

TEST(Scalar, RoundingSignAndSelection) {
    expect_exactly({
        {qv_round(-2.5), -3},
        {qv_round(0.49999999999999994), 0},
        {qv_round(0x1p52 + 1), 0x1p52 + 1},
        {fix(-2.7), -2},
        {sign(-1e-320), -1},
        {sign(-0.0), 0},
        {sign(not_a_number), not_a_number},
        {max2(not_a_number, 3.0), 3},
        {max2(3.0, not_a_number), 3},
        {min2(not_a_number, 3.0), 3},
        {min2(3.0, not_a_number), 3},
        {1 / qv_max2(0.0, -0.0), -infinity},
        {1 / qv_min2(-0.0, 0.0), infinity},
    });
}

TEST(Scalar, PredicatesGiveZeroOrOne) {
    EXPECT_EQ(qv_isinf(-qv_inf()), 1);
    EXPECT_EQ(qv_signbit(-0.0), 1);
    EXPECT_EQ(qv_is_nz(qv_nan()), 1);
    EXPECT_EQ(qv_is_z(-0.0), 1);
    EXPECT_EQ(qv_finite(qv_nan()), 0);
    // A NaN in the second operand alone is enough.
    EXPECT_EQ(qv_isnan2(&infinity, &not_a_number), 1);
}

// rem takes the sign of the dividend and mod that of the divisor, so -7 and 3 give -1 and 2. A
// zero divisor gives NaN in rem but returns the dividend in mod. A quotient that is whole but for
// rounding counts as whole: 0.3 / 0.1 comes out just below 3, yet the remainder is 0. That cannot
// be judged from the quotient alone for 1e17 and 3, because doubles beyond 2^53 are all whole.
TEST(Scalar, Remainders) {
    expect_exactly({
        {rem(-7.0, 3.0), -1},
        {rem(5.5, -2.0), 1.5},
        {1 / rem(-6.0, 3.0), infinity},
        {rem(5.0, 0.0), not_a_number},
        {rem(5.0, infinity), not_a_number},
        {rem(1e-300, 1e300), 1e-300},
        {rem(1e17, 3.0), 1},
        {rem(1e22, 3.0), 1},
        {rem(0.9, 0.3), 0},
        {rem(0.3, 0.1), 0},
        {rem(-0x1p63, -1.0), 0},
        {mod(-7.0, 3.0), 2},
        {mod(7.0, -3.0), -2},
        {mod(-6.0, 3.0), 0},
        {mod(5.0, 0.0), 5},
        {mod(0.0, not_a_number), 0},
        {mod(5.0, infinity), not_a_number},
        {mod(-1e17, 3.0), 2},
        {mod(0.3, 0.1), 0},
        {mod(-0.125, 0.5), 0.375},
    });
}

TEST(Scalar, UnwrapFollowsAStridedLine) {
    const double in[] = {7, 99, 7.1 - two_pi, 99, 7 + two_pi - 0.1};
    double out[5] = {};
    // Each call handles element k of a line whose elements lie two apart, and the calls must go in
    // order because later elements follow earlier results. The 99s between them belong to no line,
    // and out[1] must stay 0.
    for (int k = 0; k < 3; ++k) qv_unwrap(in + 2 * k, 2, out + 2 * k, k, std::numbers::pi);
    // The last input, about 13.18, drops by two turns to 0.62. Subtracting from numbers that much
    // larger than the result costs digits, hence the wider bound.
    expect_within(32, {{out[0], 7 - two_pi}, {out[1], 0}, {out[2], 7.1 - two_pi}, {out[4], 6.9 - two_pi}});
}

// Bits are numbered from one, so bit 3 of 5 is set and setting bit 4 of 0 gives 8. qv_bitcmp flips
// the lowest bits only: 101 becomes 010 in three bits. Operands reach beyond 32 bits, up to 2^53 -
// 1.
TEST(Scalar, BitOperations) {
    expect_exactly({
        {qv_bitand(12, 10), 8},
        {qv_bitor(12, 0x1p52), 0x1p52 + 12},
        {qv_bitxor(0x1p53 - 1, 0x1p31), 0x1p53 - 1 - 0x1p31},
        {qv_bitcmp(5, 3), 2},
        {qv_bitget(5, 3), 1},
        {qv_bitget(5, 100), 0},
        {qv_bitset(0, 4), 8},
        {qv_bitreset(8, 4), 0},
        {qv_bitreset(8, 2), 8},
        {qv_bitshift(5, -1), 2},
        {qv_bitshift(5, -infinity), 0},
        {qv_bitand(not_a_number, -1e300), 0},
    });
}

}  // namespace
