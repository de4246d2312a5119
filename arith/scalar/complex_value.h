// The split-complex routines for numbers that are held as one Complex.
#pragma once

#include "arith/scalar/complex.h"
#include "core/arrays.h"

inline namespace arraxis {

inline void store(Complex z, double* re, double* im) {
    *re = z.real();
    *im = z.imag();
}

inline bool is_finite(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

inline double modulus(Complex z) {
    const double re = z.real(), im = z.imag();
    return cplx_abs(&re, &im);
}

// Unlike a * b, this makes no NaN out of an infinity and a zero imaginary part.
inline Complex product(Complex a, Complex b) {
    const double ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
    double re = 0, im = 0;
    cplx_mul(&ar, &ai, &br, &bi, &re, &im);
    return {re, im};
}

}  // namespace arraxis
