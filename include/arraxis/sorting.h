// Sorting. It is ascending and stable; NaN comes last; complex values go by modulus, then by angle.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Sorts along a dimension, by default the first that is longer than 1; i holds the former positions along it.
M<double> sort(const M<double>& x);
M<double> sort(const M<double>& x, const M<double>& dim);
M<double> sort(M<double> x, i_o_t, Mr<double> y, Mr<double> i);
M<double> sort(const M<double>& x, const M<double>& dim, i_o_t, Mr<double> y, Mr<double> i);

// The texts of a cell array, in order, as the rows of a character matrix.
M<double> sort(const M<M<double>>& c);

// Sorts every column, even those of a row.
M<double> l_5362(M<double> x, i_o_t, Mr<double> y, Mr<double> i);

// Sorts whole rows by the listed columns, by default all from left to right; i holds the former row numbers.
M<double> sortrows(const M<double>& x);
M<double> sortrows(const M<double>& x, const M<double>& key_columns);
M<double> sortrows(const M<double>& x, i_o_t, Mr<double> y, Mr<double> i);
M<double> sortrows(const M<double>& x, const M<double>& key_columns, i_o_t, Mr<double> y, Mr<double> i);

}  // namespace arraxis
#pragma GCC visibility pop
