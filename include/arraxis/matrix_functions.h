// Functions of a square matrix as a whole.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The matrix exponential.
M<double> expm(M<double> a);

// The principal logarithm, and the relative residual of expm(l) = a in the 1-norm.
M<double> logm(const M<double>& a);
M<double> logm(const M<double>& a, i_o_t, Mr<double> l, Mr<double> residual);

// The principal square root, and the relative residual of x x = a in the 1-norm.
M<double> sqrtm(const M<double>& a);
M<double> sqrtm(const M<double>& a, i_o_t, Mr<double> x, Mr<double> residual);

// The operator a ^ b: one operand is a square matrix, and the other a scalar.
M<double> mpower(M<double> a, M<double> b);

// The sum of the diagonal; for a vector, its elements as a row.
M<double> trace(M<double> a);

}  // namespace arraxis
#pragma GCC visibility pop
