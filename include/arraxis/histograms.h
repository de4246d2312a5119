// Histograms, and the corners of a graph of steps.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Draws and gives the counts of y, or of each of its columns, in x equal bins (10) or in bins with the centres x.
M<double> hist(M<double> y);
M<double> hist(M<double> y, M<double> x);

// The counts n and centres c, without drawing. A value on a boundary counts in the lower bin, and NaN in none.
M<double> hist(M<double> y, i_o_t, Mr<double> n, Mr<double> c);
M<double> hist(M<double> y, M<double> x, i_o_t, Mr<double> n, Mr<double> c);

// The corners of the steps of stairs([x,] y), without drawing.
M<double> stairs(const M<M<double>>& args, i_o_t, Mr<double> xs, Mr<double> ys);

}  // namespace arraxis
#pragma GCC visibility pop
