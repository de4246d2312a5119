// The square root and the logarithm of an upper triangular matrix (Higham, Functions of Matrices, 6.2 and 11.5).
#pragma once

#include "arraxis/singular_values.h"

inline namespace arraxis {

// The measure by which the matrix functions judge sizes and errors.
inline double column_sum_norm(const M<double>& x) { return norm(x, 1.0).r(); }

// What a triangular matrix is the Schur form of. Rounding scatters negative eigenvalues to both sides of the branch
// cut. Those of a real matrix are all taken to lie on it; of a complex one, the clusters that straddle it.
enum class Origin { real_matrix, complex_matrix };

// Whether the diagonal of the Schur form of a real matrix holds a negative real number, as far as one can tell.
bool has_negative_diagonal(const M<double>& t);

// Has an Inf or NaN when there is no root.
M<double> triangular_root(const M<double>& t, Origin origin);

// All NaN when there is a zero on the diagonal.
M<double> triangular_logarithm(const M<double>& t, Origin origin);

}  // namespace arraxis
