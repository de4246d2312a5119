// The two element types of the kernels, double and Complex, and the functions that mean the same for both.
#pragma once

#include <cmath>
#include <type_traits>

#include "arith/scalar/complex.h"

inline namespace arraxis {
namespace kernels {

// A complex number with the schoolbook product, which vectorises, and the library's own quotient and modulus.
struct Complex {
    double re;
    double im;

    constexpr Complex(double real = 0, double imaginary = 0) : re(real), im(imaginary) {}
};

// Numbers below this power of 2 are scaled up before a direction is taken from them: a subnormal norm has too few
// digits, and its reciprocal overflows.
constexpr double near_underflow = 0x1p-900;

template <class T>
constexpr bool is_complex = std::is_same_v<T, Complex>;

inline bool operator==(Complex a, Complex b) { return a.re == b.re && a.im == b.im; }
inline Complex operator-(Complex a) { return {-a.re, -a.im}; }
inline Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
inline Complex operator-(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }
inline Complex operator*(Complex a, Complex b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline Complex operator*(double a, Complex b) { return {a * b.re, a * b.im}; }
inline Complex operator*(Complex a, double b) { return {a.re * b, a.im * b}; }
inline Complex operator/(Complex a, double b) { return {a.re / b, a.im / b}; }

inline Complex operator/(Complex a, Complex b) {
    cplx_div(&a.re, &a.im, &b.re, &b.im, &a.re, &a.im);
    return a;
}

inline Complex& operator+=(Complex& a, Complex b) { return a = a + b; }
inline Complex& operator-=(Complex& a, Complex b) { return a = a - b; }
inline Complex& operator*=(Complex& a, Complex b) { return a = a * b; }
inline Complex& operator*=(Complex& a, double b) { return a = a * b; }
inline Complex& operator/=(Complex& a, Complex b) { return a = a / b; }
inline Complex& operator/=(Complex& a, double b) { return a = a / b; }

inline double real_part(double x) { return x; }
inline double real_part(Complex z) { return z.re; }

inline double imaginary_part(double) { return 0; }
inline double imaginary_part(Complex z) { return z.im; }

inline double conjugate(double x) { return x; }
inline Complex conjugate(Complex z) { return {z.re, -z.im}; }

inline double modulus(double x) { return std::abs(x); }
inline double modulus(Complex z) { return cplx_abs(&z.re, &z.im); }

inline double squared_modulus(double x) { return x * x; }
inline double squared_modulus(Complex z) { return z.re * z.re + z.im * z.im; }

// The principal root.
inline Complex square_root(Complex z) {
    cplx_sqrt(&z.re, &z.im, &z.re, &z.im);
    return z;
}

// |re| + |im|: the cheap measure of size by which pivots are chosen and zeros recognised.
inline double magnitude(double x) { return std::abs(x); }
inline double magnitude(Complex z) { return std::abs(z.re) + std::abs(z.im); }

// The number of modulus 1 that points the way its argument does; 1 for zero.
inline double phase(double x) { return x < 0 ? -1 : 1; }

inline Complex phase(Complex z) {
    if (magnitude(z) < near_underflow) z /= near_underflow;
    return z == 0 ? Complex(1) : z / modulus(z);
}

// Whether adding x to the non-negative `reference` would leave it as it is.
inline bool is_negligible(double x, double reference) { return reference + std::abs(x) == reference; }

}  // namespace kernels
}  // namespace arraxis
