// Waiting for the user, and mouse input in figures. Without a display nothing waits.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Waits for a press in a figure: 0 for a mouse button, 1 for a key, -1 when none can come.
M<double> waitforbuttonpress();

// Without waiting: 0 after a mouse press in a figure, 1 after a key, else -1.
M<double> checkforbuttonpress();

// Waits until the object is destroyed.
M<double> waitfor(M<double> h);

// Makes figure h current, and waits until it is resumed or closed. Does nothing when h is no open figure.
M<double> uiwait();
M<double> uiwait(M<double> h);

// Makes figure h current, and ends the wait on it. Does nothing when h is no open figure.
M<double> uiresume();
M<double> uiresume(M<double> h);

// Give the current figure or figure h the busy pointer, or the arrow again. Both give the current figure.
M<double> watchon();
M<double> watchon(M<double> h);
M<double> watchoff();
M<double> watchoff(M<double> h);

// Switches zooming of the current axes "on" or "off", zooms "out" again, or zooms by a factor.
M<double> zoom();
M<double> zoom(const M<double>& x);

// Switches rotation of the current axes by the mouse "on" or "off".
M<double> rotate3d();
M<double> rotate3d(const M<double>& x);

// Collects up to n clicks in the current axes, until Enter is pressed: the columns x and y in data units, and the
// buttons b. Gives [x y].
M<double> ginput();
M<double> ginput(M<double> n);
M<double> ginput(i_o_t, Mr<double> x, Mr<double> y);
M<double> ginput(i_o_t, Mr<double> x, Mr<double> y, Mr<double> b);
M<double> ginput(M<double> n, i_o_t, Mr<double> x, Mr<double> y);
M<double> ginput(M<double> n, i_o_t, Mr<double> x, Mr<double> y, Mr<double> b);

// Puts the text where the user clicks, and gives its handle; the empty value when no click comes.
M<double> gtext(M<double> s);

}  // namespace arraxis
#pragma GCC visibility pop
