// Means, spreads and integrals of sampled data.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The average along dim, by default the first dimension longer than 1; NaN for an empty x.
M<double> mean(const M<double>& x);
M<double> mean(const M<double>& x, const M<double>& dim);

// The standard deviation of n samples, with the divisor n - 1, or n when the flag is not zero.
M<double> stdM(const M<double>& x);
M<double> stdM(const M<double>& x, const M<double>& flag);
M<double> stdM(const M<double>& x, const M<double>& flag, const M<double>& dim);

// The covariances of the columns of x, or of x(:) and y(:). A positive flag, or a scalar y in its place, divides by n.
M<double> cov(const M<double>& x);
M<double> cov(const M<double>& x, const M<double>& y);
M<double> cov(const M<double>& x, const M<double>& y, const M<double>& flag);

// The correlation coefficients of the columns of x, or of x(:) and y(:).
M<double> corrcoef(const M<double>& x);
M<double> corrcoef(const M<double>& x, const M<double>& y);

// The integral of a vector y, or of each column, by the trapezoidal rule over the abscissae x, by default 1, 2, 3 ...
M<double> trapz(const M<double>& y);
M<double> trapz(const M<double>& x, const M<double>& y);

}  // namespace arraxis
#pragma GCC visibility pop
