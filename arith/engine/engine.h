// The engine behind every elementwise operation and every operation along a dimension.
#pragma once

#include "arraxis/constants.h"

inline namespace arraxis {

// clang-format off
enum class op_code_t {
    // Along a dimension.
    diff, del2, gradient, all, any, cumprod, cumsum, max_1, median, min_1, prod, sum, unwrap,
    // Elementwise.
    abs, acos, acosh, acot, acoth, acsc, acsch, mand, angle, asec, asech, asin, asinh, atan, atan2, atanh, beta,
    mbitand, bitcmp, bitget, mbitor, bitreset, bitset, bitshift, bitxor, ceil, conj, cos, cosh, cot, coth, csc, csch,
    eq, erfc, erfcx, erfinv, erf_1, erf_2, exp, fix, floor, gamma, gammainc, gammaln, ge, gt, imag, isfinite, isinf,
    isnan, ldivide, le, log, log10, log2, lt, max_2, minus, min_2, mod, ne, mnot, mor, plus, pow2_1, pow2_2, power,
    rdivide, rem, round, sec, sech, sign, sin, sinc, sinh, sqrt, tan, tanh, times, uminus, uplus, mxor,
};
// clang-format on
using Op = op_code_t;

inline constexpr const char* wrong_dimensions = "%s: wrong dimensions of: %s, %s";

// The name by which messages know the operation.
const char* op_name(Op code);

// An elementwise operation on operands of the same sizes, or on a scalar and any array. The result is sparse when an
// operand is, and has the values that full operands would give.
M<double> op_core(Op code, const M<double>& a, const M<double>& b = zero_M);

// An operation along the 1-based dimension dim, 0 standing for the first whose size is not 1. b holds the tolerance of
// unwrap, or a coordinate for each point of a line for gradient and del2. max_1 and min_1 give the positions of their
// extremes too, when there is a place for them.
M<double> op_along(Op code, const M<double>& a, const M<double>& dim = zero_M, const M<double>& b = zero_M,
                   M<double>* positions = nullptr);

// Raises an error, and gives true, unless one operand is a scalar or both have the same sizes.
bool error_sizes_differ(Op code, const M<double>& a, const M<double>& b);

}  // namespace arraxis
