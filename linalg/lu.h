// What lu() shares with det().
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

// Raises an error, and gives true, for the one kind of matrix that has no LU factors: a complex sparse one.
bool error_complex_sparse(const M<double>& a);

}  // namespace arraxis
