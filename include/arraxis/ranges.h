// Ranges, and the grids that are made of them.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The colon as a subscript: a copy of c_p.
M<double> colon();

// The row a:b.
M<double> colon(double a, double b);
M<double> colon(M<double> a, M<double> b);

// The row a:step:b. It ends in b exactly when that is within 1e-8 steps of an element.
M<double> colon(double a, double step, double b);
M<double> colon(M<double> a, M<double> step, M<double> b);

// n evenly spaced numbers from a to b, by default 100; b alone when n is below 2.
M<double> linspace(const M<double>& a, const M<double>& b);
M<double> linspace(const M<double>& a, const M<double>& b, const M<double>& n);

// n numbers from 10^a to 10^b with evenly spaced exponents, by default 50; when b is pi they end at pi.
M<double> logspace(const M<double>& a, const M<double>& b);
M<double> logspace(const M<double>& a, const M<double>& b, const M<double>& n);

// The coordinates of a grid in which x runs along the rows, y down the columns and z through the pages.
M<double> meshgrid(const M<double>& x, i_o_t, Mr<double> X, Mr<double> Y);
M<double> meshgrid(const M<double>& x, const M<double>& y, i_o_t, Mr<double> X, Mr<double> Y);
M<double> meshgrid(const M<double>& x, const M<double>& y, const M<double>& z, i_o_t, Mr<double> X, Mr<double> Y,
                   Mr<double> Z);

// As meshgrid(), with y running up the columns.
M<double> meshdom(M<double> x, M<double> y, i_o_t, Mr<double> X, Mr<double> Y);

// The coordinates of a grid in which x runs along the first dimension, y along the second and z along the third.
M<double> ndgrid(const M<double>& x);
M<double> ndgrid(const M<double>& x, const M<double>& y);
M<double> ndgrid(const M<double>& x, i_o_t, Mr<double> X, Mr<double> Y);
M<double> ndgrid(const M<double>& x, const M<double>& y, i_o_t, Mr<double> X, Mr<double> Y);
M<double> ndgrid(const M<double>& x, i_o_t, Mr<double> X, Mr<double> Y, Mr<double> Z);
M<double> ndgrid(const M<double>& x, const M<double>& y, const M<double>& z, i_o_t, Mr<double> X, Mr<double> Y,
                 Mr<double> Z);

// A sample surface: on n (by default 49) points a side from -3 to 3, on the axis vector n, or at the points x, y.
M<double> peaks();
M<double> peaks(const M<double>& n);
M<double> peaks(const M<double>& x, const M<double>& y);
M<double> peaks(i_o_t, Mr<double> X, Mr<double> Y, Mr<double> Z);
M<double> peaks(const M<double>& n, i_o_t, Mr<double> X, Mr<double> Y, Mr<double> Z);
M<double> peaks(const M<double>& x, const M<double>& y, i_o_t, Mr<double> X, Mr<double> Y, Mr<double> Z);

}  // namespace arraxis
#pragma GCC visibility pop
