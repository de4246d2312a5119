// Pictures of a matrix of heights z, whose columns lie at x and whose rows at y: vectors, or matrices of z's size.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// contour([x, y,] z[, n][, spec]): level lines, where n is their number (8) or a list of two or more levels. Gives the
// contour matrix c: for each level a column [level; count] and that many columns [x; y]. h has the lines' handles.
M<double> contour(const M<M<double>>& args);
M<double> contour(const M<M<double>>& args, i_o_t, Mr<double> c, Mr<double> h);

// As contour, with wide lines.
M<double> contourf(const M<M<double>>& args);
M<double> contourf(const M<M<double>>& args, i_o_t, Mr<double> c, Mr<double> h);

// contour3([x, y,] z[, n], name, value, ...): 16 or n level lines at their own heights. Gives the handle; c is empty.
M<double> contour3(const M<M<double>>& args);
M<double> contour3(const M<M<double>>& args, i_o_t, Mr<double> c, Mr<double> h);

// Writes each level of a contour matrix at its first point, and gives the labels' handles. h and v are not used.
M<double> clabel(M<double> C);
M<double> clabel(M<double> C, M<double> h);
M<double> clabel(M<double> C, M<double> h, M<double> v);

// mesh([x, y,] z[, c], name, value, ...): a net of at most 50 points a side, coloured by z. c is not used.
M<double> mesh(const M<M<double>>& args);

// As mesh, with filled cells.
M<double> surf(const M<M<double>>& args);
M<double> surfl(const M<M<double>>& args);
M<double> surface();
M<double> surface(const M<M<double>>& args);

// As mesh and surf, above level lines. They give the column of the lines' handle and the surface's.
M<double> meshc(const M<M<double>>& args);
M<double> surfc(const M<M<double>>& args);

// Draws the current axes' surfaces "faceted", "flat" or "interp"; the last also holds for all later surfaces.
M<double> shading(const M<double>& mode);

}  // namespace arraxis
#pragma GCC visibility pop
