// Making and inspecting sparse arrays, and finding the non-zero elements of any array.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The m-by-n sparse matrix of zeros.
M<double> sparse(M<double> m, M<double> n);

// The sparse matrix with the values v at the rows i and columns j; repeats add up, and nzmax is ignored.
M<double> sparse(M<double> i, M<double> j, M<double> v);
M<double> sparse(M<double> i, M<double> j, M<double> v, M<double> m, M<double> n);
M<double> sparse(M<double> i, M<double> j, M<double> v, M<double> m, M<double> n, M<double> nzmax);

// The sparse identity; m may be a size vector.
M<double> speye();
M<double> speye(const M<double>& n);
M<double> speye(M<double> m, M<double> n);

// The sparse matrix of zeros; m may be a size vector.
M<double> spzeros(const M<double>& n);
M<double> spzeros(M<double> m, M<double> n);

// A sparse matrix that stores nz zeros.
M<double> spalloc(M<double> m, M<double> n, M<double> nz);

// Too few inputs: these raise an error.
M<double> sparse(M<double> i, M<double> j, M<double> v, M<double> m);
M<double> spalloc(M<double> m);
M<double> spalloc(M<double> m, M<double> n);

// s with 1 for each non-zero element.
M<double> spones(const M<double>& s);

// Uniform random values: on the pattern of s, or in an m-by-n sparse matrix of about the density (by default 0.1).
M<double> sprand(const M<double>& s);
M<double> sprand(const M<double>& m, const M<double>& n);
M<double> sprand(const M<double>& m, const M<double>& n, const M<double>& density);

// As sprand(), with normal random values.
M<double> sprandn(const M<double>& s);
M<double> sprandn(const M<double>& m, const M<double>& n);
M<double> sprandn(const M<double>& m, const M<double>& n, const M<double>& density);

// sprand() when uniform is not 0, else sprandn().
M<double> l_5376(const M<double>& s, int uniform);
M<double> l_5378(const M<double>& m, const M<double>& n, const M<double>& density, int uniform);

// The linear positions of the non-zero elements, or their rows, columns and values.
M<double> find(const M<double>& x);
M<double> find(const M<double>& x, i_o_t, Mr<double> i, Mr<double> j);
M<double> find(const M<double>& x, i_o_t, Mr<double> i, Mr<double> j, Mr<double> v);

// The number of non-zero elements, and the column of them.
M<double> nnz(M<double> x);
M<double> nonzeros(M<double> x);

// The number of elements of a full array; one more than the number of entries of a sparse one.
M<double> nzmax(M<double> x);

// A row [i j v], or [i j re im], for each non-zero element and a last row with the sizes; and the reverse.
M<double> sp2coo(M<double> s);
M<double> spconvert(M<double> d);

// The column numbers in the order of their counts of non-zero elements.
M<double> colperm(M<double> s);
M<double> colmmd(const M<double>& s);

// A random permutation of 1:n.
M<double> randperm(M<double> n);

// Does nothing: the sparse routines have no settings.
M<double> spparms(const M<double>& key);
M<double> spparms(const M<double>& key, const M<double>& value);

// Not available: raises an error.
M<double> sparsfun(const M<double>& name, const M<double>& s);
M<double> sparsfun(const M<double>& name, const M<double>& s, i_o_t, Mr<double> a, Mr<double> b);

}  // namespace arraxis
#pragma GCC visibility pop
