// The elementary functions, roundings and predicates of the exported scalar library.
#include "arith/scalar/real.h"

#include <numbers>

#include "arith/scalar/complex.h"
#include "core/machine.h"

// Gives the scalar functions their external names, mostly as one-line forwards to the C++ math
// library or to the inline helpers of real.h. Reciprocal functions come from their counterparts,
// by inverting either the result or the argument, so a pole ends in an IEEE infinity or NaN. No
// domain is checked here: the square root of -1 is simply NaN. No state is kept between calls.
inline namespace arraxis {

double fix(double x) { return qv_fix(x); }
// Zero of either sign gives +0, and NaN is passed through.
double sign(double x) { return signum(x); }
double max2(double a, double b) { return larger_of(a, b); }
double min2(double a, double b) { return smaller_of(a, b); }
double power(double x, double y) { return qv_pow(x, y); }
double mpower(double x, double y) { return qv_pow(x, y); }

double qv_sin(double x) { return std::sin(x); }
double qv_cos(double x) { return std::cos(x); }
double qv_tan(double x) { return std::tan(x); }
// No double is exactly pi / 2, so the result there is large but finite, about 1.6e16.
double qv_sec(double x) { return 1 / std::cos(x); }
double qv_csc(double x) { return 1 / std::sin(x); }
double qv_cot(double x) { return 1 / std::tan(x); }
double qv_asin(double x) { return std::asin(x); }
double qv_acos(double x) { return std::acos(x); }
double qv_atan(double x) { return std::atan(x); }
// For x strictly between -1 and 1 the inverse leaves the domain of acos, and the result is NaN.
double qv_asec(double x) { return std::acos(1 / x); }
double qv_acsc(double x) { return std::asin(1 / x); }
// The result lies between -pi / 2 and pi / 2 and jumps at zero: -1 gives -pi / 4, +0 gives pi / 2
// and -0 gives -pi / 2.
double qv_acot(double x) { return std::atan(1 / x); }
double qv_atan2(double y, double x) { return std::atan2(y, x); }

double qv_sinc(double x) {
    const double angle = std::numbers::pi * x;
    // Zero needs its own case, as 0 / 0 would be NaN. At other whole numbers the rounding of pi
    // leaves a tiny rest: x = 1 gives about 4e-17, not 0.
    return x == 0 ? 1 : std::sin(angle) / angle;
}

double qv_sinh(double x) { return std::sinh(x); }
double qv_cosh(double x) { return std::cosh(x); }
double qv_tanh(double x) { return std::tanh(x); }
double qv_sech(double x) { return 1 / std::cosh(x); }
double qv_csch(double x) { return 1 / std::sinh(x); }
double qv_coth(double x) { return 1 / std::tanh(x); }
double qv_asinh(double x) { return std::asinh(x); }
double qv_acosh(double x) { return std::acosh(x); }
double qv_atanh(double x) { return std::atanh(x); }
double qv_asech(double x) { return std::acosh(1 / x); }
double qv_acsch(double x) { return std::asinh(1 / x); }
double qv_acoth(double x) { return std::atanh(1 / x); }

double qv_exp(double x) { return std::exp(x); }
double qv_log(double x) { return std::log(x); }
double qv_log2(double x) { return std::log2(x); }
double qv_log10(double x) { return std::log10(x); }
double qv_sqrt(double x) { return std::sqrt(x); }
double qv_pyth(double a, double b) { return cplx_abs(&a, &b); }
double qv_pow(double x, double y) { return std::pow(x, y); }
double qv_pow2(double x) { return qv_pow2_2(1, x); }
// The fraction has a magnitude from 0.5 up to but not including 1, so 8 splits into 0.5 and the
// exponent 4; qv_ldexp(0.5, 4) restores it.
double qv_frexp(double x, int* exponent) { return std::frexp(x, exponent); }
double qv_ldexp(double x, int exponent) { return std::ldexp(x, exponent); }

double qv_pow2_2(double fraction, double exponent) {
    // Infinity and NaN have no int exponent for ldexp, so they go through exp2: a fraction of 3
    // with an exponent of -infinity gives 3 * 0 = 0, and NaN stays NaN.
    return std::isfinite(exponent) ? std::ldexp(fraction, trunc_int_sat(exponent)) : fraction * std::exp2(exponent);
}

double qv_ceil(double x) { return std::ceil(x); }
double qv_floor(double x) { return std::floor(x); }
double qv_fix(double x) { return std::trunc(x); }
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
double qv_round(double x) { return std::round(x); }
double qv_sign(double x) { return signum(x); }
double qv_max2(double a, double b) { return larger_of(a, b); }
double qv_min2(double a, double b) { return smaller_of(a, b); }

double qv_inf() { return ieee_inf; }
double qv_nan() { return ieee_nan; }
int qv_finite(double x) { return std::isfinite(x); }
int qv_isnan(double x) { return std::isnan(x); }
int qv_isinf(double x) { return std::isinf(x); }
int qv_isnan2(const double* re, const double* im) { return std::isnan(*re) || std::isnan(*im); }
// NaN compares unequal to 0 and therefore counts as nonzero.
int qv_is_nz(double x) { return x != 0; }
int qv_is_z(double x) { return x == 0; }
// Unlike x < 0, this is true for -0 as well.
int qv_signbit(double x) { return std::signbit(x); }

}  // namespace arraxis
