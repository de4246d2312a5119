// Scattered points of the plane: their triangulation, searches among them, and interpolation between them.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The Delaunay triangles of distinct finite points: a row of three point numbers each, clockwise. opt has no effect.
M<double> delaunay(const M<double>& x, const M<double>& y);
M<double> delaunay(M<double> x, M<double> y, M<double> opt);

// For each point (xi, yi), the first row of tri whose triangle contains it, or NaN.
M<double> tsearch(M<double> x, M<double> y, M<double> tri, M<double> xi, M<double> yi);

// For each point (xi, yi), the number of the first of the nearest points (x, y), or 0. tri has no effect.
M<double> dsearch(M<double> x, M<double> y, M<double> tri, M<double> xi, M<double> yi);

// The values at (xi, yi) of the data z at (x, y): "linear" on the triangles, "nearest", or else a biharmonic spline.
M<double> griddata(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& xi,
                   const M<double>& yi);
M<double> griddata(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& xi, const M<double>& yi,
                   const M<double>& method);

// The same values as ZI, with the coordinates of their points as the columns XI and YI.
M<double> griddata(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& xi, const M<double>& yi,
                   i_o_t, Mr<double> XI, Mr<double> YI, Mr<double> ZI);
M<double> griddata(M<double> x, M<double> y, M<double> z, M<double> xi, M<double> yi, const M<double>& method, i_o_t,
                   Mr<double> XI, Mr<double> YI, Mr<double> ZI);

}  // namespace arraxis
#pragma GCC visibility pop
