// Arrays whose elements all follow one rule: zeros, ones, the identity and random numbers.
//
// One size n means n-by-n, and a vector in its place holds all the sizes. Sizes are rounded; negative ones count as 0.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// An array of zeros.
M<double> zeros();
M<double> zeros(double n);
M<double> zeros(const M<double>& sizes);
M<double> zeros(const M<double>& rows, const M<double>& cols);
M<double> zeros(const M<double>& rows, const M<double>& cols, const M<double>& pages);
M<double> zeros(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes);

// An array of ones.
M<double> ones();
M<double> ones(double n);
M<double> ones(const M<double>& sizes);
M<double> ones(const M<double>& rows, const M<double>& cols);
M<double> ones(const M<double>& rows, const M<double>& cols, const M<double>& pages);
M<double> ones(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes);

// Zeros with ones on the diagonal of the first page.
M<double> eye();
M<double> eye(const M<double>& sizes);
M<double> eye(const M<double>& rows, const M<double>& cols);
M<double> eye(const M<double>& rows, const M<double>& cols, const M<double>& pages);
M<double> eye(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes);

// Uniform random numbers from 0 to 1. A first argument "state" or "seed" reads that generator, or sets and selects it.
double randM();
M<double> randM(const M<double>& sizes);
M<double> randM(const M<double>& rows, const M<double>& cols);
M<double> randM(const M<double>& rows, const M<double>& cols, const M<double>& pages);
M<double> randM(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes);

// Standard normal random numbers. A first argument "state" or "seed" reads or sets the seed of their one generator.
double randn();
M<double> randn(const M<double>& sizes);
M<double> randn(const M<double>& rows, const M<double>& cols);
M<double> randn(const M<double>& rows, const M<double>& cols, const M<double>& pages);
M<double> randn(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes);

// An array of these sizes by the rule op: 0 zeros, 1 complex zeros, 2 ones, 3 identity, 4 uniform, 5 normal.
M<double> eye01(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes, int op);

// Zeros, with an imaginary part of zeros if asked.
M<double> czeros(int iscomplex, int rows, int cols);
M<double> czeros(int iscomplex, int ndims, const int* dims);

// The identity, with an imaginary part of zeros if asked.
M<double> ceye(int iscomplex, int rows, int cols);

}  // namespace arraxis
#pragma GCC visibility pop
