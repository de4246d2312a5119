// Bessel and Airy functions of real orders nu and complex arguments z.
//
// One order gives an array of the size of z; several give a table with a row for each argument and a column for each
// order. A scale of 1 multiplies by the factor named below. ierr holds a code for each element: 0 for success, 1 for
// bad input (NaN), 2 for overflow (Inf) and 5 where no accurate value was found (NaN). None of these raises an error.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The Bessel function of the first kind; the scale factor is exp(-abs(imag(z))).
M<double> besselj(const M<double>& nu, const M<double>& z);
M<double> besselj(const M<double>& nu, const M<double>& z, const M<double>& scale);
M<double> besselj(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr);
M<double> besselj(const M<double>& nu, const M<double>& z, const M<double>& scale, i_o_t, Mr<double> w,
                  Mr<double> ierr);

// The Bessel function of the second kind; the scale factor is exp(-abs(imag(z))).
M<double> bessely(const M<double>& nu, const M<double>& z);
M<double> bessely(const M<double>& nu, const M<double>& z, const M<double>& scale);
M<double> bessely(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr);
M<double> bessely(const M<double>& nu, const M<double>& z, const M<double>& scale, i_o_t, Mr<double> w,
                  Mr<double> ierr);

// The modified Bessel function of the first kind; the scale factor is exp(-abs(real(z))).
M<double> besseli(const M<double>& nu, const M<double>& z);
M<double> besseli(const M<double>& nu, const M<double>& z, const M<double>& scale);
M<double> besseli(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr);
M<double> besseli(const M<double>& nu, const M<double>& z, const M<double>& scale, i_o_t, Mr<double> w,
                  Mr<double> ierr);

// The modified Bessel function of the second kind; the scale factor is exp(z).
M<double> besselk(const M<double>& nu, const M<double>& z);
M<double> besselk(const M<double>& nu, const M<double>& z, const M<double>& scale);
M<double> besselk(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr);
M<double> besselk(const M<double>& nu, const M<double>& z, const M<double>& scale, i_o_t, Mr<double> w,
                  Mr<double> ierr);

// The Hankel function of the kind k, 1 by default, or 2; the scale factors are exp(-i z) and exp(i z).
M<double> besselh(const M<double>& nu, const M<double>& z);
M<double> besselh(const M<double>& nu, const M<double>& k, const M<double>& z);
M<double> besselh(const M<double>& nu, const M<double>& k, const M<double>& z, const M<double>& scale);
M<double> besselh(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr);
M<double> besselh(const M<double>& nu, const M<double>& k, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr);
M<double> besselh(const M<double>& nu, const M<double>& k, const M<double>& z, const M<double>& scale, i_o_t,
                  Mr<double> w, Mr<double> ierr);

// The Airy function Ai by default or for k = 0, its derivative for 1, Bi for 2 and its derivative for 3.
M<double> airy(const M<double>& z);
M<double> airy(const M<double>& k, const M<double>& z);
M<double> airy(const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr);
M<double> airy(const M<double>& k, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr);

// Another name for besselj.
M<double> bessel(const M<double>& nu, const M<double>& z);
M<double> bessel(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> ierr);

// besselj, with the number of decimal digits of a double as its second output.
M<double> bessela(const M<double>& nu, const M<double>& z);
M<double> bessela(const M<double>& nu, const M<double>& z, i_o_t, Mr<double> w, Mr<double> digits);

}  // namespace arraxis
#pragma GCC visibility pop
