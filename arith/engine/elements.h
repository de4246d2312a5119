// What the elementwise operations compute for one element, where the scalar library has no routine for it or a loop
// wants it inline.
#pragma once

#include <cmath>
#include <numbers>

#include "arith/scalar/complex_value.h"
#include "arith/scalar/real.h"

// Supplies small functions of one or two numbers, in the forms that the loop templates take as
// template arguments. Real functions return a double, tests return a bool that the loops store as
// 1 or 0, and the split-complex routines at the end write both parts of their result through
// pointers. The tests from negative to root_of_negative have the form of a Domain test, by which
// apply_across_domain picks the elements for the complex routine. Nothing here keeps state.
inline namespace arraxis {
namespace element {

inline double add(double x, double y) { return x + y; }
inline double subtract(double x, double y) { return x - y; }
inline double multiply(double x, double y) { return x * y; }
inline double divide(double x, double y) { return x / y; }
inline double divide_into(double x, double y) { return y / x; }
// Squaring is one multiplication and does without the call of std::pow.
inline double raise(double x, double y) { return y == 2 ? x * x : std::pow(x, y); }

// Of equal operands, x.
inline double larger(double x, double y) { return larger_of(y, x); }
inline double smaller(double x, double y) { return smaller_of(y, x); }

inline double same(double x) { return x; }
inline double negate(double x) { return -x; }
inline double zero(double, double) { return 0; }
inline double square_root(double x) { return std::sqrt(x); }
inline double two_to_the(double x) { return std::pow(2.0, x); }
inline double round_up(double x) { return std::ceil(x); }
inline double round_down(double x) { return std::floor(x); }
inline double truncate(double x) { return std::trunc(x); }

// std::round in a form that vectorises: the offset is the largest double below one half.
inline double round_to_nearest(double x) { return std::trunc(x + std::copysign(0x1.fffffffffffffp-2, x)); }

inline double magnitude(double x) { return std::fabs(x); }
// Zero of either sign gives 0. NaN fails both comparisons and comes back as itself.
inline double real_phase(double x) { return x >= 0 ? 0 : x < 0 ? std::numbers::pi : x; }
// A zero imaginary part of either sign takes the real rule, so -1 - 0i gives pi, where atan2 would
// give -pi.
inline double phase(Complex z) { return z.imag() == 0 ? real_phase(z.real()) : std::atan2(z.imag(), z.real()); }
inline double imaginary_part(Complex z) { return z.imag(); }

inline bool less(double x, double y) { return x < y; }
inline bool greater(double x, double y) { return x > y; }
inline bool at_most(double x, double y) { return x <= y; }
inline bool at_least(double x, double y) { return x >= y; }

// The tests that serve real and complex numbers alike.
inline constexpr auto equal = [](auto x, auto y) { return x == y; };
inline constexpr auto unequal = [](auto x, auto y) { return x != y; };
inline constexpr auto is_false = [](auto x) { return x == 0.0; };
// NaN differs from 0, so this test and the next two count it as true.
inline constexpr auto both = [](auto x, auto y) { return x != 0.0 && y != 0.0; };
inline constexpr auto either = [](auto x, auto y) { return x != 0.0 || y != 0.0; };
inline constexpr auto just_one = [](auto x, auto y) { return (x != 0.0) != (y != 0.0); };
inline constexpr auto is_finite = [](auto x) { return std::isfinite(std::real(x)) && std::isfinite(std::imag(x)); };
inline constexpr auto is_infinite = [](auto x) { return std::isinf(std::real(x)) || std::isinf(std::imag(x)); };
inline constexpr auto is_nan = [](auto x) { return std::isnan(std::real(x)) || std::isnan(std::imag(x)); };

// The real arguments that have no real result.
inline bool negative(double x) { return x < 0; }
// Comparisons with NaN are false, so none of these domain tests excludes a NaN argument.
inline bool below_1(double x) { return x < 1; }
inline bool outside_01(double x) { return x < 0 || x > 1; }
inline bool outside_pm1(double x) { return std::fabs(x) > 1; }
inline bool inside_pm1(double x) { return std::fabs(x) < 1; }
// For x = -8, y = 0.5 is excluded and y = 3 is not. An infinite y has NaN for its fraction here,
// which also makes the test false.
inline bool root_of_negative(double x, double y) { return std::fabs(y - std::trunc(y)) > 0 && x < 0; }

inline void complex_square_root(const double* re, const double* im, double* cr, double* ci) {
    *im == 0 ? cplx_sqrt_real(re, cr, ci) : cplx_sqrt(re, im, cr, ci);
}

inline void two_to_the_complex(const double* re, const double* im, double* cr, double* ci) {
    const double base_re = 2, base_im = 0;
    cplx_pow(&base_re, &base_im, re, im, cr, ci);
}

}  // namespace element
}  // namespace arraxis
