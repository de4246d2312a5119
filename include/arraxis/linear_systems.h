// Matrix division, inverses and determinants. A singular matrix gives infinities or NaNs, never a message.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// a \ b: the solution of a x = b; for a matrix that is not square, one of least squares.
M<double> mldivide(M<double> a, M<double> b);
M<double> invdiv(const M<double>& a, const M<double>& b);

// a / b: the solution of x b = a; for a scalar b, the quotients of the elements.
M<double> operator/(const M<double>& a, const M<double>& b);
M<double> mrdivide(const M<double>& a, const M<double>& b);

// The full solution of a square sparse system, whose columns are eliminated in the order of the sparse permutation pc.
M<double> l_4113(const M<double>& a, const M<double>& b, const M<double>& pc);

// The inverse of a square matrix.
M<double> inv(M<double> a);

// The determinant, rounded when all elements are whole numbers.
M<double> det(M<double> a);

// An estimate of the reciprocal of the condition number in the 1-norm.
M<double> rcond(M<double> a);

// The seconds that it takes to solve a random system of order n, measured over three seconds.
M<double> dongarra(M<double> n);

}  // namespace arraxis
#pragma GCC visibility pop
