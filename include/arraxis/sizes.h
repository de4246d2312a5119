// The sizes of arrays, and conversions between subscripts and linear positions.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The first size, and the second.
int rows(const M<double>& x);
int columns(const M<double>& x);

// The largest size, or 0 for an empty array.
int length(const M<double>& x);
int length(const M<M<double>>& c);

// The number of dimensions.
M<double> ndims(const M<double>& x);

// The dim argument with which size() gives all sizes, last dimension first.
inline constexpr int size_dims_reversed = 100;

// The row of all sizes (of a cell array: the first two), or the size of one dimension.
M<double> size(const M<double>& x);
M<double> size(const M<double>& x, const M<double>& dim);
M<double> size(const M<M<double>>& c);
M<double> size(const M<M<double>>& c, const M<double>& dim);

// The number of rows, and the product of all other sizes.
M<double> size(const M<double>& x, i_o_t, double& m, double& n);
M<double> size(const M<double>& x, i_o_t, Mr<double> m, Mr<double> n);
M<double> size(const M<M<double>>& c, i_o_t, double& m, double& n);
M<double> size(const M<M<double>>& c, i_o_t, Mr<double> m, Mr<double> n);

// The first three sizes.
M<double> size(const M<double>& x, i_o_t, double& m, double& n, double& p);
M<double> size(const M<double>& x, i_o_t, Mr<double> m, Mr<double> n, Mr<double> p);
M<double> size(const M<M<double>>& c, i_o_t, double& m, double& n, double& p);
M<double> size(const M<M<double>>& c, i_o_t, Mr<double> m, Mr<double> n, Mr<double> p);

// The subscripts of linear positions in an array of the sizes siz; the last one takes up any excess.
M<double> ind2sub(const M<double>& siz, M<double> ndx);
M<double> ind2sub(const M<double>& siz, M<double> ndx, i_o_t, Mr<double> i, Mr<double> j);
M<double> ind2sub(const M<double>& siz, M<double> ndx, i_o_t, Mr<double> i, Mr<double> j, Mr<double> k);
M<double> ind2sub(const M<double>& siz, M<double> ndx, i_o_t, Mr<double> i, Mr<double> j, Mr<double> k, Mr<double> l);

// Without positions the result is empty, and no output is assigned.
M<double> ind2sub(const M<double>& siz);
M<double> ind2sub(const M<double>& siz, i_o_t, Mr<double> i);
M<double> ind2sub(const M<double>& siz, i_o_t, Mr<double> i, Mr<double> j);
M<double> ind2sub(const M<double>& siz, i_o_t, Mr<double> i, Mr<double> j, Mr<double> k);
M<double> ind2sub(const M<double>& siz, i_o_t, Mr<double> i, Mr<double> j, Mr<double> k, Mr<double> l);

// The linear positions of subscripts in an array of the sizes siz. No range is tested.
M<double> sub2ind(const M<double>& siz);
M<double> sub2ind(const M<double>& siz, const M<double>& i);
M<double> sub2ind(const M<double>& siz, const M<double>& i, const M<double>& j);
M<double> sub2ind(const M<double>& siz, const M<double>& i, const M<double>& j, const M<double>& k);
M<double> sub2ind(const M<double>& siz, const M<double>& i, const M<double>& j, const M<double>& k, const M<double>& l);

}  // namespace arraxis
#pragma GCC visibility pop
