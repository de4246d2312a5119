// Linear time-invariant systems: state space (a, b, c, d), transfer function (num, den) and zeros, poles and gains.
//
// Each output of a system has a row of num, a column of z and an element of k. Inf in z marks a missing zero.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The text that says why the sizes do not make a system, or the empty text. The matrices are handed back unchanged.
M<double> abcdchk(const M<double>& a, const M<double>& b);
M<double> abcdchk(M<double> a, M<double> b, i_o_t, Mr<double> message, Mr<double> a1, Mr<double> b1);
M<double> abcdchk(const M<double>& a, const M<double>& b, const M<double>& c, const M<double>& d);
M<double> abcdchk(M<double> a, M<double> b, M<double> c, M<double> d, i_o_t, Mr<double> message, Mr<double> a1,
                  Mr<double> b1, Mr<double> c1, Mr<double> d1);

// The transfer function from input iu, which may be left out when there is only one.
M<double> ss2tf(M<double> a, M<double> b, M<double> c, M<double> d, i_o_t, Mr<double> num, Mr<double> den);
M<double> ss2tf(M<double> a, M<double> b, M<double> c, M<double> d, M<double> iu, i_o_t, Mr<double> num,
                Mr<double> den);

// The zeros, poles and gains from input iu, by default the first.
M<double> ss2zp(M<double> a, M<double> b, M<double> c, M<double> d, i_o_t, Mr<double> z, Mr<double> p);
M<double> ss2zp(M<double> a, M<double> b, M<double> c, M<double> d, i_o_t, Mr<double> z, Mr<double> p, Mr<double> k);
M<double> ss2zp(M<double> a, M<double> b, M<double> c, M<double> d, M<double> iu, i_o_t, Mr<double> z, Mr<double> p,
                Mr<double> k);

// The controller canonical form of a transfer function.
M<double> tf2ss(M<double> num, M<double> den, i_o_t, Mr<double> a, Mr<double> b, Mr<double> c, Mr<double> d);

// The zeros, poles and gains of a transfer function.
M<double> tf2zp(M<double> num, M<double> den, i_o_t, Mr<double> z, Mr<double> p);
M<double> tf2zp(M<double> num, M<double> den, i_o_t, Mr<double> z, Mr<double> p, Mr<double> k);

// The transfer function of zeros, poles and gains. The polynomials keep only their real parts.
M<double> zp2tf(M<double> z, M<double> p, M<double> k, i_o_t, Mr<double> num, Mr<double> den);

// The controller canonical form of zeros, poles and gains. With a single gain, z and p may be rows.
M<double> zp2ss(M<double> z, M<double> p, M<double> k, i_o_t, Mr<double> a, Mr<double> b, Mr<double> c, Mr<double> d);

// The states of x(t + 1) = a x(t) + b u(t), a row for each row of u, starting from x0 or else from zero.
M<double> ltitr(M<double> a, M<double> b, M<double> u);
M<double> ltitr(M<double> a, M<double> b, M<double> u, M<double> x0);

// The frequency response of the states to the first input: a column (s(k) I - a) \ b for each element of s.
M<double> ltifr(const M<double>& a, const M<double>& b, const M<double>& s);

}  // namespace arraxis
#pragma GCC visibility pop
