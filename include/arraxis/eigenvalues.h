// Eigenvalues and eigenvectors. An Inf or NaN in a matrix, or an iteration that fails, gives results that are all NaN.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The column of eigenvalues, ascending for a hermitian a; or eigenvectors of unit length and a diagonal d: a v = v d.
M<double> eig(M<double> a);
M<double> eig(M<double> a, i_o_t, Mr<double> v, Mr<double> d);

// With any text as b, eig(a) without balancing; else the diagonal matrix d of the real problem a v = b v d.
M<double> eig(M<double> a, M<double> b);
M<double> eig(M<double> a, M<double> b, i_o_t, Mr<double> v, Mr<double> d);

// The same as eig(a, b).
M<double> qzval(const M<double>& a, const M<double>& b);

// For real a and b: the quasi-triangular aa = q a z, the triangular bb = q b z, orthogonal q and z, and eigenvectors.
M<double> qz(M<double> a, M<double> b, i_o_t, Mr<double> aa, Mr<double> bb);
M<double> qz(M<double> a, M<double> b, i_o_t, Mr<double> aa, Mr<double> bb, Mr<double> q);
M<double> qz(M<double> a, M<double> b, i_o_t, Mr<double> aa, Mr<double> bb, Mr<double> q, Mr<double> z);
M<double> qz(M<double> a, M<double> b, i_o_t, Mr<double> aa, Mr<double> bb, Mr<double> q, Mr<double> z, Mr<double> v);

// The column s of the condition numbers of the eigenvalues, with the v and d of eig(a).
M<double> condeig(M<double> a);
M<double> condeig(M<double> a, i_o_t, Mr<double> v, Mr<double> d, Mr<double> s);

}  // namespace arraxis
#pragma GCC visibility pop
