// Similar matrices of a simpler form.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The upper Hessenberg form h, and the unitary p with a = p h p'.
M<double> hess(M<double> a);
M<double> hess(M<double> a, i_o_t, Mr<double> p, Mr<double> h);

// The triangular Schur form t, which may be complex for a real a, and the unitary u with a = u t u'.
M<double> schur(M<double> a);
M<double> schur(M<double> a, i_o_t, Mr<double> u, Mr<double> t);

// b = t \ a t, whose rows are about as large as its columns; t is a permuted diagonal matrix of powers of 2.
M<double> balance(M<double> a);
M<double> balance(M<double> a, i_o_t, Mr<double> t, Mr<double> b);

// Turns a real Schur form, with 2-by-2 blocks on the diagonal of t, into the triangular complex one.
M<double> rsf2csf(M<double> u, M<double> t, i_o_t, Mr<double> complex_u, Mr<double> complex_t);

// Turns the results of eig, with conjugate pairs side by side, into real ones with a 2-by-2 block for each pair.
M<double> cdf2rdf(const M<double>& v, const M<double>& d, i_o_t, Mr<double> real_v, Mr<double> real_d);

}  // namespace arraxis
#pragma GCC visibility pop
