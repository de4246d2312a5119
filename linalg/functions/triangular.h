// The square root and the logarithm of an upper triangular matrix (Higham, Functions of Matrices, 6.2 and 11.5).
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

// What a triangular matrix is the Schur form of. Rounding scatters a multiple negative eigenvalue of a real matrix to
// both sides of the branch cut, and such a cluster must be kept on one branch.
enum class Origin { real_matrix, complex_matrix };

// Whether the diagonal of the Schur form of a real matrix holds a negative real number, as far as one can tell.
bool has_negative_diagonal(const M<double>& t);

// Has an Inf or NaN when there is no root.
M<double> triangular_root(const M<double>& t, Origin origin);

// All NaN when there is a zero on the diagonal.
M<double> triangular_logarithm(const M<double>& t, Origin origin);

}  // namespace arraxis
