// What polynomials and transfer functions do to their coefficients alike.
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

// The 0-based position of the first element of a full array that is not zero, or else its size. NaN is not zero.
int first_nonzero(const M<double>& x);

// The row of the coefficients from the first that is not zero; empty when there is none.
M<double> without_leading_zeros(const M<double>& p);

// The matrix whose eigenvalues are the roots of the full row p; empty for a constant, x_M when it is too large.
M<double> companion_matrix(const M<double>& p);

}  // namespace arraxis
