// Figures: the windows that hold axes and controls. A figure's handle is its number.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// With one argument selects that figure, creating it if need be; otherwise opens a new one and sets the name/value
// pairs on it. Gives its handle, or a negative number when there can be no such figure.
M<double> figure();
M<double> figure(const M<M<double>>& args);
inline M<double> figure(double number) { return figure(CL(number)); }

// A new figure without menu bar and number, of fixed size.
M<double> dialog();
M<double> dialog(const M<M<double>>& args);

// The current figure; one is opened if there is none.
M<double> gcf();

// Show and repaint the figures, and run the callbacks that are due.
M<double> shg();
M<double> refresh();
M<double> drawnow();

// Empty the current figure; the mode "reset" also restores its colours.
M<double> clf();
M<double> clf(M<double> mode);
M<double> clg();

// Closes the current figure, figure h, or for any text all figures. x is not used.
M<double> figure_close();
M<double> figure_close(M<double> h);
M<double> figure_close(M<double> h, M<double> x);

// Inverts the background of the current figure or of figure x; given a colour, makes that the colour of its axes.
M<double> whitebg();
M<double> whitebg(M<double> x);
M<double> whitebg(M<double> h, M<double> c);

// Writes the current figure to the PNG or PDF file that its "FileName" names, or else to figureN.png.
M<double> print();

// The picture of the current figure or of figure h, as height by width by 3 in 0..1, and the figure's colormap.
M<double> capture();
M<double> capture(M<double> h);
M<double> capture(i_o_t, Mr<double> X, Mr<double> map);
M<double> capture(M<double> h, i_o_t, Mr<double> X, Mr<double> map);

}  // namespace arraxis
#pragma GCC visibility pop
