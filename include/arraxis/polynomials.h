// Polynomials, held as vectors of coefficients with the highest power first.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The polynomial with the finite elements of a vector as its roots, or the characteristic polynomial of a matrix.
M<double> poly(M<double> x);

// The column of the roots.
M<double> roots(M<double> p);

// The value at every element of x.
M<double> polyval(M<double> p, M<double> x);

// The value at a square matrix.
M<double> polyvalm(M<double> p, M<double> x);

// The polynomial of degree n that fits the points x, y best in the sense of least squares.
M<double> polyfit(M<double> x, M<double> y, const M<double>& n);

// The derivative of u, or of the product of u and v.
M<double> polyder(const M<double>& u);
M<double> polyder(const M<double>& u, const M<double>& v);

// The derivative q / d of the quotient u / v; v is 1 by default.
M<double> polyder(const M<double>& u, i_o_t, Mr<double> q, Mr<double> d);
M<double> polyder(const M<double>& u, const M<double>& v, i_o_t, Mr<double> q, Mr<double> d);

// Orders values into conjugate pairs by ascending real part, and then the real ones. tol is 100 eps by default.
M<double> cplxpair(M<double> x);
M<double> cplxpair(M<double> x, M<double> tol);
M<double> cplxpair(M<double> x, M<double> tol, const M<double>& dim);

}  // namespace arraxis
#pragma GCC visibility pop
