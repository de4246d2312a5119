// The singular value decomposition, what is computed from it, and norms.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The column of singular values, in descending order; all NaN when an element of a is not finite.
M<double> svd(M<double> a);
M<double> svd(M<double> a, M<double> economy);

// a = u s v'. With a second argument, whatever it is, u has no more columns than a.
M<double> svd(M<double> a, i_o_t, Mr<double> u, Mr<double> s, Mr<double> v);
M<double> svd(M<double> a, M<double> economy, i_o_t, Mr<double> u, Mr<double> s, Mr<double> v);

// The ratio of the largest singular value to the smallest.
M<double> cond(M<double> a);

// The number of singular values above the tolerance, by default max(size(a)) * norm(a) * eps.
M<double> rank(M<double> a);
M<double> rank(M<double> a, M<double> tolerance);

// An orthonormal basis of the null space, and one of the range.
M<double> null(M<double> a);
M<double> orth(M<double> a);

// The pseudo-inverse, for which singular values up to the tolerance count as zero.
M<double> pinv(M<double> a);
M<double> pinv(M<double> a, M<double> tolerance);

// The largest angle between the column spaces of a and b, in radians.
M<double> subspace(const M<double>& a, const M<double>& b);

// The 2-norm, or the norm p: 1, 2, Inf, "inf" or "fro", and for a vector any number. An empty x gives NaN.
M<double> norm(M<double> x);
M<double> norm(M<double> x, M<double> p);

}  // namespace arraxis
#pragma GCC visibility pop
