// Figures.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Shows and repaints the figures.
M<double> shg();

// Without waiting: 0 after a mouse press in a figure, 1 after a key, else -1.
M<double> checkforbuttonpress();

}  // namespace arraxis
#pragma GCC visibility pop
