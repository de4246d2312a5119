// Colormaps: matrices with a row of red, green and blue in 0..1 for each colour. Without m they have 64 rows.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// From blue through cyan and yellow to red: the map of a new figure.
M<double> jet();
M<double> jet(const M<double>& m);

}  // namespace arraxis
#pragma GCC visibility pop
