// Diagonals, and the classic test matrices.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The matrix with a vector on diagonal k, or the column of diagonal k of a matrix; k > 0 is above the main one.
M<double> diag(M<double> x);
M<double> diag(M<double> x, M<double> k);

// The matrix 1 / (x(i) + y(j)); y is x unless given, and a lone scalar n stands for 1:n.
M<double> cauchy(M<double> x);
M<double> cauchy(M<double> x, M<double> y);

// The companion matrix of a polynomial.
M<double> compan(M<double> x);

// The badly conditioned matrices of order 3 and 5.
M<double> gallery(M<double> n);

// The Hadamard matrix of an order that is a power of 2.
M<double> hadamard(M<double> n);

// The Hankel matrix with the first column c and the last row r, by default zero.
M<double> hankel(M<double> c);
M<double> hankel(M<double> c, M<double> r);

// The Hilbert matrix, and its inverse, which is exact up to order 12.
M<double> hilb(M<double> n);
M<double> invhilb(M<double> n);

// A magic square.
M<double> magic(M<double> n);

// Pascal's matrix; for k = 1 its signed triangular factor, for k = 2 a cube root of the identity.
M<double> pascalM(M<double> n);
M<double> pascalM(M<double> n, M<double> k);

// Rosser's symmetric 8-by-8 test matrix for eigenvalue routines.
M<double> rosser();

// The Toeplitz matrix with the first row r and the first column c, by default the conjugate of r.
M<double> toeplitz(M<double> r);
M<double> toeplitz(M<double> c, M<double> r);

// The Vandermonde matrix, highest power first.
M<double> vander(M<double> c);

// Wilkinson's tridiagonal test matrix for eigenvalue routines.
M<double> wilkinson(M<double> n);

// An n-by-n grid with a border of zeros, whose inner points are numbered in the order of nested dissection.
M<double> nested(const M<double>& n);

}  // namespace arraxis
#pragma GCC visibility pop
