// Left division by a sparse matrix, which is never made full.
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

// The full a \ b, for a b with the rows of a, neither of them empty; all NaN when a is singular or not finite. A tall a
// gives the solution of least squares, a wide one the solution in its leading square or, when that is singular, the one
// of least norm. The columns of a real square are eliminated in the order of a sparse permutation matrix, if there is
// one.
M<double> divide_by_sparse(const M<double>& a, const M<double>& b, const M<double>& permutation = {});

}  // namespace arraxis
