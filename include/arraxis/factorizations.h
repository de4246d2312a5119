// The LU, Cholesky and QR factorisations, and plane rotations.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// U and the negated multipliers of a square matrix, packed into one.
M<double> lu(M<double> a);

// a = l u with the rows of l permuted, or p a = l u with a lower triangular l.
M<double> lu(M<double> a, i_o_t, Mr<double> l, Mr<double> u);
M<double> lu(M<double> a, i_o_t, Mr<double> l, Mr<double> u, Mr<double> p);

// The upper triangular r with r' r = a. Only the upper triangle of a is read.
M<double> chol(M<double> a);

// The same without an error: p is 0, or the first column that is not positive definite, and r then has order p - 1.
M<double> chol(M<double> a, i_o_t, Mr<double> r, Mr<double> p);

// R and the Householder vectors, packed into one matrix.
M<double> qr(M<double> a);

// a = q r, or a e = q r with the columns in order of decreasing diagonal of r.
M<double> qr(M<double> a, i_o_t, Mr<double> q, Mr<double> r);
M<double> qr(M<double> a, i_o_t, Mr<double> q, Mr<double> r, Mr<double> e);

// The economy size, whatever the second argument is: q alone, a = q r, or a(:, p) = q r.
M<double> qr(M<double> a, M<double> economy);
M<double> qr(M<double> a, M<double> economy, i_o_t, Mr<double> q, Mr<double> r);
M<double> qr(M<double> a, M<double> economy, i_o_t, Mr<double> q, Mr<double> r, Mr<double> p);

// The factors of q r without its column j.
M<double> qrdelete(const M<double>& q, const M<double>& r, const M<double>& j, i_o_t, Mr<double> q1, Mr<double> r1);

// The factors of q r with x inserted as column j.
M<double> qrinsert(const M<double>& q, const M<double>& r, const M<double>& j, const M<double>& x, i_o_t, Mr<double> q1,
                   Mr<double> r1);

// The rotation [c s; -conj(s) c], with a real c, that takes [x; y] to a multiple of [1; 0].
M<double> givens(const M<double>& x, const M<double>& y);
M<double> givens(const M<double>& x, const M<double>& y, i_o_t, Mr<double> c, Mr<double> s);

// The rotation g that takes a column of two elements to y = g x with y(2) = 0.
M<double> planerot(const M<double>& x, i_o_t, Mr<double> g, Mr<double> y);

}  // namespace arraxis
#pragma GCC visibility pop
