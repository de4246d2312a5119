/*
 * Answers how large a numeric or cell array is: as a row vector of its dimensions, as one number
 * for a chosen dimension, or spread over separate outputs. The overloads for numbers and for cells
 * hand over to the same templates, so a change in a template reaches both. Forms with outputs
 * write the sizes there and return x_M in place of a value.
 */
#include "arraxis/sizes.h"

#include <algorithm>

#include "arith/arrays/dimensions.h"
#include "core/arrays.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

template <class T>
M<double> size_vector(const M<T>& x, bool reversed) {
    // A cell array is reported with two dimensions. A 2 by 3 by 4 array of numbers gives the row 2
    // 3 4, or 4 3 2 when reversed.
    const int count = M<T>::is_cell ? 2 : x.ndims;
    const Shape shape = reversed ? reverse_dims(shape_of(x), count) : shape_of(x);
    M<double> result(0, 1, count);
    std::copy_n(shape.dims, count, result.pr);
    return result;
}

template <class T>
M<double> size_of_dimension(const M<T>& x, const M<double>& dim) {
    const int d = round_int(first_value(dim));
    // Two values of dim ask for the whole vector and not for one dimension: 0 in the usual order,
    // size_dims_reversed in the opposite one.
    if (d == 0 || d == size_dims_reversed) return size_vector(x, d != 0);
    return x.size(d);
}

// An output may be x itself, so all sizes are read before the first is assigned.
template <class T, class Output>
M<double> give_sizes(const M<T>& x, Output& m, Output& n) {
    // The dimensions after the first are folded into n, so 2 by 3 by 4 gives m = 2 and n = 12.
    // Without rows n is 0, which avoids a division by zero.
    const double rows = x.rows(), others = rows == 0 ? 0 : x.size() / rows;
    m = rows;
    n = others;
    return x_M;
}

template <class T, class Output>
M<double> give_sizes(const M<T>& x, Output& m, Output& n, Output& p) {
    const double rows = x.dims[0], cols = x.dims[1], pages = x.dims[2];
    m = rows;
    n = cols;
    p = pages;
    return x_M;
}

}  // namespace

int rows(const M<double>& x) { return x.rows(); }
int columns(const M<double>& x) { return x.cols(); }
int length(const M<double>& x) { return x.length(); }
int length(const M<M<double>>& c) { return c.length(); }
M<double> ndims(const M<double>& x) { return x.ndims; }

M<double> size(const M<double>& x) { return size_vector(x, false); }
M<double> size(const M<double>& x, const M<double>& dim) { return size_of_dimension(x, dim); }
M<double> size(const M<double>& x, i_o_t, double& m, double& n) { return give_sizes(x, m, n); }
M<double> size(const M<double>& x, i_o_t, Mr<double> m, Mr<double> n) { return give_sizes(x, m, n); }
M<double> size(const M<double>& x, i_o_t, double& m, double& n, double& p) { return give_sizes(x, m, n, p); }
M<double> size(const M<double>& x, i_o_t, Mr<double> m, Mr<double> n, Mr<double> p) { return give_sizes(x, m, n, p); }

M<double> size(const M<M<double>>& c) { return size_vector(c, false); }
M<double> size(const M<M<double>>& c, const M<double>& dim) { return size_of_dimension(c, dim); }
M<double> size(const M<M<double>>& c, i_o_t, double& m, double& n) { return give_sizes(c, m, n); }
M<double> size(const M<M<double>>& c, i_o_t, Mr<double> m, Mr<double> n) { return give_sizes(c, m, n); }
M<double> size(const M<M<double>>& c, i_o_t, double& m, double& n, double& p) { return give_sizes(c, m, n, p); }
M<double> size(const M<M<double>>& c, i_o_t, Mr<double> m, Mr<double> n, Mr<double> p) {
    return give_sizes(c, m, n, p);
}

}  // namespace arraxis
