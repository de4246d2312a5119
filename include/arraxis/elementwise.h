// Mathematical functions of each element. A real element outside the real domain makes the result complex.
//
// A plain number selects the function of the C library where that has one of the same name: log(-1.0) is NaN, and
// log(M<double>(-1)) is complex.
#pragma once

#include <cmath>
#include <cstdlib>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The absolute value, or the modulus.
M<double> abs(const M<double>& x);
using std::abs;  // or a plain double would be truncated by the C library's abs(int)

// The phase angle, from -pi to pi.
M<double> angle(const M<double>& x);
M<double> arg(const M<double>& x);

// The real part, the imaginary part and the complex conjugate.
M<double> real(const M<double>& x);
M<double> imag(const M<double>& x);
M<double> conj(const M<double>& x);

// x ./ abs(x), and 0 for 0.
M<double> sign(const M<double>& x);

// Rounds each part upward, downward, toward zero, and to the nearest whole number with halves away from zero.
M<double> ceil(const M<double>& x);
M<double> floor(const M<double>& x);
M<double> fix(const M<double>& x);
M<double> round(const M<double>& x);

// The remainder of the real parts: mod has the sign of y, and rem that of x.
M<double> mod(const M<double>& x, const M<double>& y);
M<double> rem(const M<double>& x, const M<double>& y);

// The larger and the smaller of two elements, by modulus if either array is complex. NaN loses against a number.
M<double> max(const M<double>& a, const M<double>& b);
M<double> min(const M<double>& a, const M<double>& b);
M<double> min0(const M<double>& a, const M<double>& b);

// Whether both parts are finite, as a mask.
M<double> isfinite(const M<double>& x);
M<double> finite(const M<double>& x);

// Whether either part is infinite, as a mask.
M<double> isinf(const M<double>& x);

// Whether either part is NaN, as a mask.
M<double> isnan(const M<double>& x);
M<double> qv_isnan(const M<double>& x);

// The square root.
M<double> msqrt(const M<double>& x);
M<double> realsqrt(const M<double>& x);

// e to the power x.
M<double> exp(const M<double>& x);

// 2 .^ x, and fraction .* 2 .^ fix(exponent).
M<double> pow2(const M<double>& x);
M<double> pow2(const M<double>& fraction, const M<double>& exponent);

// The natural logarithm.
M<double> log(const M<double>& x);
M<double> reallog(const M<double>& x);

// The logarithms to the bases 2 and 10.
M<double> log2(const M<double>& x);
M<double> log10(const M<double>& x);

// Splits the real parts into fraction .* 2 .^ exponent, with fractions of magnitude from 0.5 to below 1.
M<double> log2(const M<double>& x, i_o_t, Mr<double> fraction, Mr<double> exponent);

// The trigonometric functions of an angle in radians.
M<double> sin(const M<double>& x);
M<double> cos(const M<double>& x);
M<double> tan(const M<double>& x);
M<double> sec(const M<double>& x);
M<double> csc(const M<double>& x);
M<double> cot(const M<double>& x);

// The inverse trigonometric functions.
M<double> asin(const M<double>& x);
M<double> acos(const M<double>& x);
M<double> atan(const M<double>& x);
M<double> asec(const M<double>& x);
M<double> acsc(const M<double>& x);
M<double> acot(const M<double>& x);

// The angle of the point (x, y), from the real parts.
M<double> atan2(const M<double>& y, const M<double>& x);

// sin(pi x) / (pi x), and 1 at 0.
M<double> sinc(const M<double>& x);

// The hyperbolic functions.
M<double> sinh(const M<double>& x);
M<double> cosh(const M<double>& x);
M<double> tanh(const M<double>& x);
M<double> sech(const M<double>& x);
M<double> csch(const M<double>& x);
M<double> coth(const M<double>& x);

// The inverse hyperbolic functions.
M<double> asinh(const M<double>& x);
M<double> acosh(const M<double>& x);
M<double> atanh(const M<double>& x);
M<double> asech(const M<double>& x);
M<double> acsch(const M<double>& x);
M<double> acoth(const M<double>& x);

// The gamma function and its logarithm. These and all below read the real parts only.
M<double> gamma(const M<double>& x);
M<double> gammaln(const M<double>& x);

// The regularised lower incomplete gamma function P(a, x); without a, gamma(x).
M<double> gammainc(const M<double>& x, const M<double>& a);
M<double> gammainc(const M<double>& x);

// The beta function.
M<double> beta(const M<double>& z, const M<double>& w);

// The error function, its complement, the scaled complement exp(x^2) erfc(x), and its inverse.
M<double> erf(const M<double>& x);
M<double> erfc(const M<double>& x);
M<double> erfcx(const M<double>& x);
M<double> erfinv(const M<double>& x);

// erf(y) - erf(x). When either is a scalar, y must be Inf or x must be -Inf.
M<double> erf(const M<double>& x, const M<double>& y);

}  // namespace arraxis

// The C library's gamma(double) is the logarithm of the gamma function, and no overload can outrank it. In a file that
// includes this header the name stands for qv_gamma, so that gamma(5.0) is 24 as well.
extern "C" double gamma(double) noexcept __asm__("qv_gamma");

#pragma GCC visibility pop
