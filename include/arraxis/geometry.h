// Products of vectors, and conversions between systems of coordinates. Angles are in radians.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The sum of conj(a) .* b along the dimension, by default the first that is not 1; a row goes with a column.
M<double> dot(const M<double>& a, const M<double>& b);
M<double> dot(M<double> a, M<double> b, const M<double>& dim);

// The cross products along the dimension, by default of two vectors, or else down 3 rows, or else across 3 columns.
M<double> cross(M<double> a, M<double> b);
M<double> cross(M<double> a, M<double> b, M<double> dim);

// Cartesian to polar or cylindrical coordinates.
M<double> cart2pol(M<double> x, M<double> y, i_o_t, Mr<double> theta, Mr<double> r);
M<double> cart2pol(M<double> x, M<double> y, M<double> z, i_o_t, Mr<double> theta, Mr<double> r, Mr<double> height);

// Polar or cylindrical to Cartesian coordinates.
M<double> pol2cart(M<double> theta, M<double> r, i_o_t, Mr<double> x, Mr<double> y);
M<double> pol2cart(M<double> theta, M<double> r, M<double> height, i_o_t, Mr<double> x, Mr<double> y, Mr<double> z);

// Cartesian coordinates to azimuth, elevation and radius.
M<double> cart2sph(M<double> x, M<double> y, M<double> z, i_o_t, Mr<double> theta, Mr<double> phi, Mr<double> r);

// Azimuth, elevation and radius to Cartesian coordinates.
M<double> sph2cart(M<double> theta, M<double> phi, M<double> r, i_o_t, Mr<double> x, Mr<double> y, Mr<double> z);

}  // namespace arraxis
#pragma GCC visibility pop
