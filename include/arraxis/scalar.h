// Mathematics on plain doubles. Nothing here reports an error: an argument outside the real domain gives NaN.
#pragma once

// The forms of round and log2 that take a double are those of the C library.
#include <cmath>

#pragma GCC visibility push(default)
inline namespace arraxis {

// Rounds toward zero.
double fix(double x);
// -1, 0 or 1 as x is negative, zero or positive; NaN for NaN.
double sign(double x);
// The larger and the smaller of two numbers; NaN only when both are.
double max2(double a, double b);
double min2(double a, double b);
// The remainder of x / y with the sign of y; mod(x, 0) is x.
double mod(double x, double y);
// The remainder of x / y with the sign of x; rem(x, 0) is NaN.
double rem(double x, double y);
// x to the power y; NaN where that is not real.
double power(double x, double y);
double mpower(double x, double y);

extern "C" {

// The trigonometric functions of an angle in radians.
double qv_sin(double x);
double qv_cos(double x);
double qv_tan(double x);
double qv_sec(double x);
double qv_csc(double x);
double qv_cot(double x);
// Their inverses.
double qv_asin(double x);
double qv_acos(double x);
double qv_atan(double x);
double qv_asec(double x);
double qv_acsc(double x);
double qv_acot(double x);
// The angle of the point (x, y), from -pi to pi.
double qv_atan2(double y, double x);
// sin(pi x) / (pi x), and 1 at 0.
double qv_sinc(double x);
// One step of phase unwrapping: *out from *in, element k (from 0) of a line whose elements lie `stride` apart in both.
void qv_unwrap(const double* in, int stride, double* out, int k, double tolerance);

// The hyperbolic functions.
double qv_sinh(double x);
double qv_cosh(double x);
double qv_tanh(double x);
double qv_sech(double x);
double qv_csch(double x);
double qv_coth(double x);
// Their inverses.
double qv_asinh(double x);
double qv_acosh(double x);
double qv_atanh(double x);
double qv_asech(double x);
double qv_acsch(double x);
double qv_acoth(double x);

// e to the power x.
double qv_exp(double x);
// The logarithms to the bases e, 2 and 10.
double qv_log(double x);
double qv_log2(double x);
double qv_log10(double x);
// The square root.
double qv_sqrt(double x);
// sqrt(a^2 + b^2), without overflow or underflow on the way.
double qv_pyth(double a, double b);
// x to the power y.
double qv_pow(double x, double y);
// 2^fix(x).
double qv_pow2(double x);
// fraction * 2^fix(exponent).
double qv_pow2_2(double fraction, double exponent);
// Splits x into a fraction of magnitude in [0.5, 1), which it returns, and a power of two.
double qv_frexp(double x, int* exponent);
// x * 2^exponent.
double qv_ldexp(double x, int exponent);

// Rounding upward, downward, toward zero, and to the nearest whole number with halves away from zero.
double qv_ceil(double x);
double qv_floor(double x);
double qv_fix(double x);
double qv_round(double x);
// sign, rem, mod, max2 and min2 under plain names.
double qv_sign(double x);
double qv_rem(double x, double y);
double qv_mod(double x, double y);
double qv_max2(double a, double b);
double qv_min2(double a, double b);

// The bitwise and, or and exclusive or of whole numbers from 0 to 2^53 - 1.
double qv_bitand(double a, double b);
double qv_bitor(double a, double b);
double qv_bitxor(double a, double b);
// a with its n lowest bits inverted.
double qv_bitcmp(double a, double n);
// Bit n of a, the lowest being bit 1.
double qv_bitget(double a, double n);
// a with bit n set, and with bit n cleared.
double qv_bitset(double a, double n);
double qv_bitreset(double a, double n);
// a shifted n bits to the left, or to the right for a negative n.
double qv_bitshift(double a, double n);

// Infinity and not-a-number.
double qv_inf();
double qv_nan();
// 1 or 0: whether x is finite, is NaN, is infinite.
int qv_finite(double x);
int qv_isnan(double x);
int qv_isinf(double x);
// 1 or 0: whether either part of a complex number is NaN.
int qv_isnan2(const double* re, const double* im);
// 1 or 0: whether x is not zero (as NaN is not), and whether it is.
int qv_is_nz(double x);
int qv_is_z(double x);
// The sign bit of x, 1 or 0.
int qv_signbit(double x);

// The gamma function; +Inf at the negative whole numbers.
double qv_gamma(double x);
// The logarithm of the gamma function, for x >= 0.
double qv_gammaln(double x);
// The regularised lower incomplete gamma function P(a, x), for x >= 0 and a >= 0.
double qv_gammainc(double x, double a);
// The beta function, for z >= 0 and w >= 0.
double qv_beta(double z, double w);
// The regularised incomplete beta function I_x(a, b), for x from 0 to 1, a >= 0 and b >= 0.
double qv_betainc(double x, double a, double b);

// The error function, its complement 1 - erf(x), and the scaled complement exp(x^2) erfc(x).
double qv_erf(double x);
double qv_erfc(double x);
double qv_erfcx(double x);
// erf(y) - erf(x).
double qv_erf_2(double x, double y);
// The x whose error function is y.
double qv_erfinv(double y);

// The Jacobi elliptic functions of u, for a parameter m from 0 to 1.
void qv_ellipj(double u, double m, double* sn, double* cn, double* dn);
// The complete elliptic integrals of the first and the second kind, for a parameter m <= 1.
void qv_ellipke(double m, double* k, double* e);

}  // extern "C"

}  // namespace arraxis
#pragma GCC visibility pop
