// What the signal functions do to their operands alike.
#pragma once

#include "arith/scalar/complex.h"
#include "core/arrays.h"

inline namespace arraxis {

// All elements in storage order, as a full vector without a name.
inline M<double> as_row(const M<double>& x) { return reshaped(as_full(x), {1, x.size()}); }
inline M<double> as_column(const M<double>& x) { return reshaped(as_full(x), {x.size(), 1}); }

// The product of two elements as times() forms it.
inline Complex product_of(Complex a, Complex b) {
    const double a_re = a.real(), a_im = a.imag(), b_re = b.real(), b_im = b.imag();
    double re = 0, im = 0;
    cplx_mul(&a_re, &a_im, &b_re, &b_im, &re, &im);
    return {re, im};
}

}  // namespace arraxis
