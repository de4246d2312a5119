// The extended-precision arithmetic of the complex Bessel route, in which every computed number carries a bound of its
// error.
#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "solvers/special/twofold.h"

inline namespace arraxis {
namespace complex_bessel {

using Real = long double;
// The bounds below count in units of the roundoff of x87 extended precision, and the route is the faster for not
// carrying a pair of doubles instead.
static_assert(std::numeric_limits<Real>::digits == 64, "the Bessel route needs the 64-bit significand of x87");
using Complex = std::complex<Real>;

// The unit roundoff of the arithmetic, whose 11 bits beyond those of a double keep the roundings of the steps below
// the rounding of the result.
constexpr Real roundoff = 0x1p-64L;
constexpr double double_roundoff = 0x1p-53;
constexpr Real pi = std::numbers::pi_v<Real>;

// The series and continued fractions stop at terms below this, relative to the sum; what they leave is bounded and
// counted in the error.
constexpr Real truncation = 0x1p-62L;

// Relative error bounds of the elementary steps, in units of roundoff.
constexpr Real product_error = 3;      // complex times complex, with the rounding of the factors
constexpr Real exponential_error = 4;  // exponential, of a complex number
constexpr Real phase_error = 3;        // half_turns

// A computed number, a bound of its absolute error, and its envelope.
struct Estimate {
    Complex value;
    Real error = 0;
    Real envelope = 0;
};

// |z|, without the care for overflow of std::abs, which the range of long double makes needless for the moduli here.
inline Real modulus(Complex z) { return std::sqrt(z.real() * z.real() + z.imag() * z.imag()); }

// Cheaper measures for the loops: the square of |z|, and |Re z| + |Im z|, which lies between |z| and 1.5 |z|.
template <typename T>
T square_modulus(std::complex<T> z) {
    return z.real() * z.real() + z.imag() * z.imag();
}
template <typename T>
T size(std::complex<T> z) {
    return std::fabs(z.real()) + std::fabs(z.imag());
}

// Whether |a| < tolerance |b|.
template <typename T>
bool is_below(std::complex<T> a, T tolerance, std::complex<T> b) {
    return square_modulus(a) < tolerance * tolerance * square_modulus(b);
}

// The principal square root, from two real roots (Kahan's arrangement, without its care for the extremes, which the
// range of long double makes needless), cheaper than the general complex one.
inline Complex root_of(Complex z) {
    const Real x = z.real(), y = z.imag();
    if (x == 0 && y == 0) return 0;
    const Real t = std::sqrt((std::fabs(x) + modulus(z)) / 2);
    if (x >= 0) return {t, y / (2 * t)};
    return {std::fabs(y) / (2 * t), std::copysign(t, y)};
}

// 1 / z, without the care for overflow of the general division, which the moduli here never need.
template <typename T>
std::complex<T> reciprocal(std::complex<T> z) {
    const T norm = z.real() * z.real() + z.imag() * z.imag();
    if (!(norm > T(1e-300) && norm < T(1e300))) return T(1) / z;
    return {z.real() / norm, -z.imag() / norm};
}

// The Taylor coefficients of sin and cos, (-1)^k / (2k + 1)! and (-1)^k / (2k)!.
inline constexpr auto sine_taylor = [] {
    std::array<Real, 11> c{};
    Real term = 1;
    for (int k = 0; k < 11; ++k) {
        c[k] = term;
        term /= -Real((2 * k + 2) * (2 * k + 3));
    }
    return c;
}();
inline constexpr auto cosine_taylor = [] {
    std::array<Real, 12> c{};
    Real term = 1;
    for (int k = 0; k < 12; ++k) {
        c[k] = term;
        term /= -Real((2 * k + 1) * (2 * k + 2));
    }
    return c;
}();

// sin r and cos r for |r| <= pi/4, by their Taylor series, whose terms left out are below the roundoff: several times
// faster than the general sine and cosine of long double.
inline void sine_and_cosine(Real r, Real& sine, Real& cosine) {
    const Real square = r * r;
    Real s = 0, c = 0;
    for (int k = sine_taylor.size() - 1; k >= 0; --k) s = s * square + sine_taylor[k];
    for (int k = cosine_taylor.size() - 1; k >= 0; --k) c = c * square + cosine_taylor[k];
    sine = r * s;
    cosine = c;
}

// e^(i pi x), exact where x is a multiple of 1/2.
inline Complex half_turns(Real x) {
    const Real r = std::remainder(x, Real(2));
    const Real quarters = r > 0.75L ? 2 : r > 0.25L ? 1 : r >= -0.25L ? 0 : r >= -0.75L ? -1 : -2;
    const Real t = r - 0.5L * quarters;
    Real s = 0, c = 1;
    if (t != 0) sine_and_cosine(pi * t, s, c);
    switch (static_cast<int>(quarters) & 3) {
        case 0: return {c, s};
        case 1: return {-s, c};
        case 2: return {-c, -s};
        default: return {s, -c};
    }
}

// e^z. Im z is reduced by pi/2 in three parts, of which whole multiples below 2^31 are exact (Cody and Waite), as the
// general sine of long double reduces slowly.
inline Complex exponential(Complex z) {
    const Real y = z.imag();
    if (!(std::fabs(y) < 0x1p30L)) return std::exp(z);
    constexpr Real part_1 = 0x1.921fb544p+0L, part_2 = 0x1.0b4611ap-34L, part_3 = 8.33374291852087832829586446853e-20L;
    const Real scaled = y * (2 / pi);
    const Real quarters = static_cast<Real>(static_cast<long long>(scaled + (scaled < 0 ? -0.5L : 0.5L)));
    const Real r = ((y - quarters * part_1) - quarters * part_2) - quarters * part_3;
    Real sine, cosine;
    sine_and_cosine(r, sine, cosine);
    const Real magnitude = z.real() == 0 ? 1 : std::exp(z.real()), s = magnitude * sine, c = magnitude * cosine;
    switch (static_cast<long long>(quarters) & 3) {
        case 0: return {c, s};
        case 1: return {-s, c};
        case 2: return {-c, -s};
        default: return {s, -c};
    }
}

inline Estimate with_relative_error(Complex value, Real error) {
    return {value, error * roundoff * modulus(value), modulus(value)};
}

// A sum of terms coefficient * e^exponent * base, with the bound of its error and its envelope.
struct Sum {
    Complex value = 0;
    Real error = 0, envelope = 0;
    // The logarithm of a factor taken out of value, error and envelope alike, where they may pass the range of long
    // double.
    Real shift = 0;

    void add(Complex coefficient, const Estimate& base, Complex exponent, Real coefficient_error = phase_error) {
        const Complex factor = exponent == Real(0) ? coefficient : coefficient * exponential(exponent);
        const Real factor_modulus = modulus(factor);
        const Complex term = factor * base.value;
        value += term;
        error += factor_modulus * base.error +
                 size(term) * roundoff * (coefficient_error + exponential_error + 2 * product_error) +
                 roundoff * size(value);
        envelope += factor_modulus * base.envelope;
    }
};

}  // namespace complex_bessel
}  // namespace arraxis
