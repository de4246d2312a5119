// Left division by a sparse matrix, which is never made full.
#pragma once

#include <vector>

#include "arraxis/value.h"

inline namespace arraxis {

// The full a \ b, for a full b with the rows of a, neither of them empty; all NaN when a is singular or not finite.
// A tall a gives the solution of least squares, a wide one the solution in its leading square or, when that is
// singular, the one of least norm. Column k of a real square is eliminated as number column_positions[k].
M<double> divide_by_sparse(const M<double>& a, const M<double>& b, std::vector<int> column_positions);

}  // namespace arraxis
