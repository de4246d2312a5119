// Differences and numerical derivatives. A spacing h is a scalar, or the coordinates of the points along a dimension.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The differences of neighbours, taken n times, along dim or else the first dimension whose size is not 1.
M<double> diff(const M<double>& x);
M<double> diff(const M<double>& x, const M<double>& n);
M<double> diff(const M<double>& x, const M<double>& n, const M<double>& dim);

// The derivative along the rows, or down a column vector.
M<double> gradient(const M<double>& x);
M<double> gradient(const M<double>& x, const M<double>& h);

// The derivatives along the rows and down the columns.
M<double> gradient(const M<double>& x, i_o_t, Mr<double> gx, Mr<double> gy);
M<double> gradient(const M<double>& x, const M<double>& h, i_o_t, Mr<double> gx, Mr<double> gy);
M<double> gradient(const M<double>& x, const M<double>& hx, const M<double>& hy, i_o_t, Mr<double> gx, Mr<double> gy);

// The derivatives along the rows, down the columns and through the pages; hz is hx when omitted.
M<double> gradient(const M<double>& x, i_o_t, Mr<double> gx, Mr<double> gy, Mr<double> gz);
M<double> gradient(const M<double>& x, const M<double>& h, i_o_t, Mr<double> gx, Mr<double> gy, Mr<double> gz);
M<double> gradient(const M<double>& x, const M<double>& hx, const M<double>& hy, i_o_t, Mr<double> gx, Mr<double> gy,
                   Mr<double> gz);
M<double> gradient(const M<double>& x, const M<double>& hx, const M<double>& hy, const M<double>& hz, i_o_t,
                   Mr<double> gx, Mr<double> gy, Mr<double> gz);

// The discrete Laplacian over up to three dimensions, divided by twice the number of dimensions.
M<double> del2(const M<double>& x);
M<double> del2(const M<double>& x, const M<double>& h);
M<double> del2(const M<double>& x, const M<double>& hx, const M<double>& hy);
M<double> del2(const M<double>& x, const M<double>& hx, const M<double>& hy, const M<double>& hz);

}  // namespace arraxis
#pragma GCC visibility pop
