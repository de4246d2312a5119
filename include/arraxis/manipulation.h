// Rearranging and joining arrays.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Joins arrays side by side. An empty matrix is skipped.
M<double> horzcat(const M<double>& a, const M<double>& b);
M<M<double>> horzcat(const M<M<double>>& a, const M<M<double>>& b);

// Joins arrays one below the other. An empty matrix is skipped.
M<double> vertcat(const M<double>& a, const M<double>& b);
M<M<double>> vertcat(const M<M<double>>& a, const M<M<double>>& b);

// Joins arrays along a dimension.
M<double> cat(const M<double>& dim, const M<double>& a, const M<double>& b);
M<double> cat(const M<double>& dim, const M<double>& a, const M<double>& b, const M<double>& c);
M<M<double>> cat(const M<double>& dim, const M<M<double>>& a, const M<M<double>>& b);
M<M<double>> cat(const M<double>& dim, const M<M<double>>& a, const M<M<double>>& b, const M<M<double>>& c);

// Tiles x by a count for each dimension; a single count tiles the first dimension only.
M<double> repmat(const M<double>& x, const M<double>& counts);
M<double> repmat(const M<double>& x, const M<double>& m, const M<double>& n);
M<M<double>> repmat(const M<M<double>>& x, const M<double>& counts);
M<M<double>> repmat(const M<M<double>>& x, const M<double>& m, const M<double>& n);

// The same elements with other sizes. A size vector is truncated, separate sizes are rounded.
M<double> reshape(const M<double>& x, const M<double>& dims);
M<double> reshape(const M<double>& x, const M<double>& m, const M<double>& n);
M<double> reshape(const M<double>& x, const M<double>& m, const M<double>& n, const M<double>& p);
M<double> reshape(const M<double>& x, const M<double>& m, const M<double>& n, const M<double>& p, const M<double>& q);
M<M<double>> reshape(const M<M<double>>& x, const M<double>& dims);
M<M<double>> reshape(const M<M<double>>& x, const M<double>& m, const M<double>& n);
M<M<double>> reshape(const M<M<double>>& x, const M<double>& m, const M<double>& n, const M<double>& p);
M<M<double>> reshape(const M<M<double>>& x, const M<double>& m, const M<double>& n, const M<double>& p,
                     const M<double>& q);

// Drops the dimensions of size 1 from an array of more than two dimensions.
M<double> squeeze(M<double> x);

// x.', which reverses the order of all dimensions; with plain = 0 it conjugates too.
M<double> transpose(const M<double>& x);
M<double> transpose(const M<double>& x, int plain);
M<double> dot_transpose(const M<double>& x);
M<M<double>> transpose(const M<M<double>>& x);
M<M<double>> transpose(const M<M<double>>& x, int plain);
M<M<double>> dot_transpose(const M<M<double>>& x);

// x', the conjugate transpose.
M<double> ctranspose(const M<double>& x);
M<M<double>> ctranspose(const M<M<double>>& x);

// Puts the dimensions in the given order, which must name each dimension of x once.
M<double> permute(const M<double>& x);
M<double> permute(M<double> x, M<double> order);

// Undoes permute() with the same order.
M<double> ipermute(const M<double>& x);
M<double> ipermute(M<double> x, M<double> order);

// Takes the storage of x to be in row-major order, and gives the array of the same sizes that it then describes.
M<double> row2col(M<double> x);

// Reverses the order of the columns of a matrix.
M<double> fliplr(const M<double>& x);
M<M<double>> fliplr(const M<M<double>>& x);

// Reverses the order of the rows of a matrix.
M<double> flipud(const M<double>& x);
M<M<double>> flipud(const M<M<double>>& x);

// Mirrors a matrix along a dimension.
M<double> flipdim(const M<double>& x, const M<double>& dim);
M<M<double>> flipdim(const M<M<double>>& x, const M<double>& dim);

// Turns a matrix anticlockwise by one quarter turn, or by k of them.
M<double> rot90(const M<double>& x);
M<double> rot90(const M<double>& x, const M<double>& k);
M<M<double>> rot90(const M<M<double>>& x);
M<M<double>> rot90(const M<M<double>>& x, const M<double>& k);

}  // namespace arraxis
#pragma GCC visibility pop
