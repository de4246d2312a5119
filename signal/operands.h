// What the signal functions do to their operands alike.
#pragma once

#include "arraxis/predicates.h"
#include "core/arrays.h"

inline namespace arraxis {

// The elements of x in storage order, full, in this shape; x_M when a sparse x is refused its full storage.
inline M<double> reshaped_full(const M<double>& x, const Shape& shape) {
    const M<double> full = as_full(x);
    return full.size() == x.size() ? reshaped(full, shape) : x_M;
}

// All elements in storage order, as a full vector without a name.
inline M<double> as_row(const M<double>& x) { return reshaped_full(x, {1, x.size()}); }
inline M<double> as_column(const M<double>& x) { return reshaped_full(x, {x.size(), 1}); }

// A vector counts as one column, whichever way it lies, and the pages of an array as further columns.
inline int column_length(const M<double>& x) { return isvector(x) ? x.size() : x.rows(); }
inline int column_count(const M<double>& x) { return isempty(x) ? 0 : x.size() / column_length(x); }

// The full matrix of those columns.
inline M<double> as_columns(const M<double>& x) { return reshaped(as_full(x), {column_length(x), column_count(x)}); }

}  // namespace arraxis
