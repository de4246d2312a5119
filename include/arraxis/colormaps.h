// Colormaps: matrices with a row of red, green and blue in 0..1 for each colour. Without m they have 64 rows.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Gives the map of the current figure, or installs a matrix, "default" or the name of one of the maps below.
M<double> colormap();
M<double> colormap(const M<double>& x);

// Gives the values that take the first and last colour in the current axes, or sets them: [low high], "auto", "manual".
M<double> caxis();
M<double> caxis(const M<double>& c);

// The current map, brighter for beta in 0..1 and darker for beta in -1..0. Only the second form installs its result.
M<double> brighten(M<double> beta);
M<double> brighten(M<double> map, M<double> beta);

// A grey map of m rows, by default as many as the current one, that evens out the histogram of the image x.
M<double> contrast(M<double> x);
M<double> contrast(M<double> x, M<double> m);

// Sets a light ("white") or dark ("black", "none") background for later figures, for figure a, or for a "new" one.
M<double> colordef(M<double> x);
M<double> colordef(M<double> a, M<double> x);

// From blue through cyan and yellow to red: the map of a new figure.
M<double> jet();
M<double> jet(const M<double>& m);

// Once around the circle of hues, from red.
M<double> hsv();
M<double> hsv(const M<double>& m);

// From black through red and yellow to white.
M<double> hot();
M<double> hot(const M<double>& m);

// From black to white.
M<double> gray();
M<double> gray(const M<double>& m);
M<double> grey();
M<double> grey(const M<double>& m);

// Greys with a tinge of blue.
M<double> bone();
M<double> bone(const M<double>& m);

// Greys with a tinge of sepia.
M<double> pink();
M<double> pink(const M<double>& m);

// From black to copper.
M<double> copper();
M<double> copper(const M<double>& m);

// From cyan to magenta.
M<double> cool();
M<double> cool(const M<double>& m);

// From magenta to yellow.
M<double> spring();
M<double> spring(const M<double>& m);

// From green to yellow.
M<double> summer();
M<double> summer(const M<double>& m);

// From red to yellow.
M<double> autumn();
M<double> autumn(const M<double>& m);

// From blue to green.
M<double> winter();
M<double> winter(const M<double>& m);

// One colour throughout.
M<double> black();
M<double> black(const M<double>& m);
M<double> white();
M<double> white(const M<double>& m);

// Red, white, blue and black, over and over.
M<double> flag();
M<double> flag(const M<double>& m);

// Red, orange, yellow, green, blue and dark red, over and over.
M<double> prism();
M<double> prism(const M<double>& m);

// Six colours that tell lines apart, over and over.
M<double> lines();
M<double> lines(const M<double>& m);

}  // namespace arraxis
#pragma GCC visibility pop
