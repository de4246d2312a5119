// Elliptic functions and integrals, and the relatives of the beta function. They read real parts only.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The Jacobi elliptic functions of u, for parameters m from 0 to 1.
M<double> ellipj(const M<double>& u, const M<double>& m);
M<double> ellipj(const M<double>& u, const M<double>& m, i_o_t, Mr<double> sn, Mr<double> cn);
M<double> ellipj(M<double> u, M<double> m, i_o_t, Mr<double> sn, Mr<double> cn, Mr<double> dn);

// The complete elliptic integrals of the first and the second kind, for parameters m up to 1.
M<double> ellipke(const M<double>& m);
M<double> ellipke(M<double> m, i_o_t, Mr<double> k, Mr<double> e);

// The logarithm of the beta function.
M<double> betaln(M<double> z, M<double> w);

// The regularised incomplete beta function I_x(a, b).
M<double> betainc(M<double> x, M<double> a, M<double> b);
M<double> beta(M<double> x, M<double> a, M<double> b);

}  // namespace arraxis
#pragma GCC visibility pop
