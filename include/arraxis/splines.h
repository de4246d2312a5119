// Piecewise polynomials and cubic splines.
//
// The pp-form of l pieces with k coefficients each is the row [10, 1, l, breaks, k, coefs(:).']. Row p of the l-by-k
// matrix coefs is the polynomial of piece p in x - breaks(p), highest power first.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The pp-form of the ascending breaks and the coefficients of the pieces between them.
M<double> mkpp(M<double> breaks, M<double> coefs);

// The breaks and coefficients of a pp-form, its number of pieces and their number of coefficients.
M<double> unmkpp(const M<double>& pp, i_o_t, Mr<double> breaks, Mr<double> coefs, Mr<double> l, Mr<double> k);

// The values of a pp-form at the points xx; the end pieces go on beyond the breaks.
M<double> ppval(M<double> pp, M<double> xx);

// The not-a-knot cubic spline through the points, which may come in any order: its pp-form, or its values at xi.
M<double> spline(M<double> x, M<double> y);
M<double> spline(M<double> x, M<double> y, M<double> xi);

}  // namespace arraxis
#pragma GCC visibility pop
