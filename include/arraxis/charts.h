// Charts of points, and single lines, patches and labels. Each function gives the row of the new handles.
#pragma once

#include "arraxis/constants.h"
#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// plot(x, y, spec, ..., name, value, ...): a line for each column or row of each group. x and the line spec, like
// "r--o", may be left out.
M<double> plot(const M<M<double>>& args);

// As plot, with logarithmic scales.
M<double> semilogx(const M<M<double>>& args);
M<double> semilogy(const M<M<double>>& args);
M<double> loglog(const M<M<double>>& args);

// As plot, drawn as stems, as steps, or filled down to 0.
M<double> stem(const M<M<double>>& args);
M<double> stairs(const M<M<double>>& args);
M<double> area(const M<M<double>>& args);

// As plot, with angles in radians and radii.
M<double> polar(const M<M<double>>& args);

// As plot, with groups of x, y and z.
M<double> plot3(const M<M<double>>& args);

// A pie of the values, flat or solid.
M<double> pie(const M<M<double>>& args);
M<double> pie3(M<double> x);

// A line with bars from y - e to y + e, or from y - l to y + u.
M<double> errorbar(M<double> y, M<double> e);
M<double> errorbar(M<double> x, M<double> y, M<double> e);
M<double> errorbar(M<double> x, M<double> y, M<double> l, M<double> u);

// bar([x,] y[, s]): upright or horizontal bars, a series for each column. s is a colour letter, "stacked" or "grouped".
M<double> bar(M<double> y);
M<double> bar(M<double> a, M<double> b);
M<double> bar(M<double> x, M<double> y, M<double> s);
M<double> barh(M<double> y);
M<double> barh(M<double> a, M<double> b);
M<double> barh(M<double> x, M<double> y, M<double> s);

// Upright or horizontal bars as boxes, one series behind another.
M<double> bar3(M<double> y);
M<double> bar3(M<double> x, M<double> y);
M<double> bar3h(M<double> y);
M<double> bar3h(M<double> x, M<double> y);

// Markers at the points. The options are the sizes, then the colours, and texts: a line spec or "filled".
M<double> scatter(M<double> x, M<double> y, const M<M<double>>& options = nop_MM);
M<double> scatter3(M<double> x, M<double> y, M<double> z, const M<M<double>>& options = nop_MM);

// Marks where the elements of S are not zero, row 1 at the top: with dots, or as the line spec says.
M<double> spy(const M<double>& S);
M<double> spy(const M<double>& S, const M<double>& spec);

// quiver([x, y,] u, v[, s]) or quiver(Z[, spec]): arrows along (u, v), or a complex Z, scaled so that the largest
// component is 0.9. s is a line spec, or a further factor for the lengths; 0 leaves them as they are.
M<double> quiver(M<double> Z);
M<double> quiver(M<double> a, M<double> b);
M<double> quiver(M<double> u, M<double> v, M<double> s);
M<double> quiver(M<double> x, M<double> y, M<double> u, M<double> v);
M<double> quiver(M<double> x, M<double> y, M<double> u, M<double> v, M<double> s);

// line(x, y[, z], name, value, ...), or from pairs alone: adds lines to the current axes, held or not.
M<double> line();
M<double> line(const M<M<double>>& args);

// patch(x, y[, z], colour, name, value, ...), or from pairs alone: filled polygons.
M<double> patch();
M<double> patch(const M<M<double>>& args);

// text(x, y[, z], rows, name, value, ...): a label for each row of the text. One made from pairs alone starts hidden.
M<double> text();
M<double> text(const M<M<double>>& args);

}  // namespace arraxis
#pragma GCC visibility pop
