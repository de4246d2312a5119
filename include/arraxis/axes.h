// Axes: making and choosing them, their limits, view, labels and legend.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The current axes of the current figure; they are made if there are none.
M<double> gca();

// With one argument makes those axes current, and their figure; otherwise makes new ones from name/value pairs. Gives
// their handle.
M<double> axes();
M<double> axes(const M<M<double>>& args);

// Empties the current axes; with any argument also resets their properties.
M<double> cla();
M<double> cla(M<double> x);

// Resets the current axes unless they are held, and gives their handle.
M<double> newplot();

// Makes current the axes number p, counted by rows, of an m-by-n grid; subplot(231) is subplot(2, 3, 1), and
// subplot("position", [left bottom width height]) names any rectangle. Other axes that overlap it are removed.
M<double> subplot(const M<double>& p);
M<double> subplot(const M<double>& m, const M<double>& n, const M<double>& p);
M<double> subplot(const M<double>& name, const M<double>& pos);

// Toggles the grid lines, or switches them "on" or "off".
M<double> grid();
M<double> grid(M<double> s);

// Switches the frame "on" or "off".
M<double> box(const M<double>& x);

// Toggles whether the next plot adds to the current axes, or switches that "on" or "off".
M<double> hold();
M<double> hold(M<double> s);

// Whether the next plot adds to the current axes.
M<double> ishold();

// Label an axis, or the axes, with the first argument, and give the handle of the label.
M<double> xlabel();
M<double> xlabel(const M<M<double>>& args);
M<double> ylabel();
M<double> ylabel(const M<M<double>>& args);
M<double> zlabel();
M<double> zlabel(const M<M<double>>& args);
M<double> title();
M<double> title(const M<M<double>>& args);

// Gives the limits [xmin xmax ymin ymax zmin zmax], or sets four or six of them, or takes one of "on", "off", "xy",
// "ij", "auto" and "manual".
M<double> axis();
M<double> axis(M<double> v);

// legend(s1, s2, ...) names the lines in order, legend(h, rows) the lines h; "off" hides the legend. A last number
// places it: 1 to 4 the corners anticlockwise from the top right, 0 the emptiest of them, -1 outside.
M<double> legend();
M<double> legend(const M<M<double>>& args);

// Gives the view, or sets it: 2, 2.5, 3 or 3.5, azimuth and elevation in degrees, or a direction [x y z].
M<double> view();
M<double> view(M<double> a);
M<double> view(M<double> az, M<double> el);

}  // namespace arraxis
#pragma GCC visibility pop
