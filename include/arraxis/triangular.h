// The triangular parts of a matrix. Diagonal 0 is the main one, and the positive ones lie above it.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The elements on and below diagonal k, with zeros elsewhere.
M<double> tril(const M<double>& x);
M<double> tril(const M<double>& x, const M<double>& k);

// The elements on and above diagonal k, with zeros elsewhere.
M<double> triu(const M<double>& x);
M<double> triu(const M<double>& x, const M<double>& k);

// tril(x, k) when lower is not 0, else triu(x, k).
M<double> l_4724(const M<double>& x, const M<double>& k, int lower);

}  // namespace arraxis
#pragma GCC visibility pop
