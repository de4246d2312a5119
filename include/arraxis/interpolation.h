// Interpolation in tables of one to three dimensions.
//
// The first letter of a method counts, in either case and after any "*" and "bi". "linear", the default, and "nearest"
// need monotonic axes and give NaN outside them; any other text selects cubic splines, which extrapolate. An axis that
// is not given is 1, 2, 3 ...
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The values at xi of the vector y, or of each of its columns. Three arguments are (x, y, xi) or (y, xi, method).
M<double> interp1(const M<double>& y, const M<double>& xi);
M<double> interp1(M<double> a, M<double> b, M<double> c);
M<double> interp1(M<double> x, M<double> y, M<double> xi, const M<double>& method);

// The same as interp1(x, y, xi).
M<double> interp1q(const M<double>& x, const M<double>& y, M<double> xi);

// The table z with its steps halved once, or as in (z, ntimes), (z, method) and (z, ntimes, method); also (z, xi, yi).
M<double> interp2(const M<double>& z);
M<double> interp2(const M<double>& z, M<double> a);
M<double> interp2(const M<double>& z, M<double> a, M<double> b);

// The values at (xi, yi), or on their grid if automesh() holds, of a table whose element (r, c) lies at (x(c), y(r)).
M<double> interp2(const M<double>& z, const M<double>& xi, const M<double>& yi, const M<double>& method);
M<double> interp2(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& xi, const M<double>& yi);
M<double> interp2(M<double> x, M<double> y, M<double> z, M<double> xi, M<double> yi, const M<double>& method);

// The table v with its steps halved ntimes times, by default once; the method may stand in the place of ntimes.
M<double> interp3(const M<double>& v);
M<double> interp3(const M<double>& v, M<double> ntimes);
M<double> interp3(const M<double>& v, M<double> ntimes, const M<double>& method);

// As interp2(), at (xi, yi, zi) in a table with z running through its pages.
M<double> interp3(const M<double>& v, const M<double>& xi, const M<double>& yi, const M<double>& zi);
M<double> interp3(const M<double>& v, const M<double>& xi, const M<double>& yi, const M<double>& zi,
                  const M<double>& method);
M<double> interp3(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& v, const M<double>& xi,
                  const M<double>& yi, const M<double>& zi);
M<double> interp3(M<double> x, M<double> y, M<double> z, M<double> v, M<double> xi, M<double> yi, M<double> zi,
                  const M<double>& method);

// Whether the arguments stand for a grid: they are all rows or columns, and not all of one size.
int automesh(const M<double>& x, const M<double>& y);
int automesh(const M<double>& x, const M<double>& y, const M<double>& z);

}  // namespace arraxis
#pragma GCC visibility pop
