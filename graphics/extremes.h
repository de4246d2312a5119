// The range of the values in an array, and their places in a colormap.
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

struct Extremes {
    double low, high;

    // Which of so many colours, spread evenly from low to high, is nearest to the value: from 0, and NaN for NaN.
    // Where low equals high, that value takes the first.
    double nearest_colour(double value, int colours) const;
};

// The extremes of the finite real parts, whatever the storage; both are NaN when there are none.
Extremes finite_extremes(const M<double>& x);

// The row [low high] of the real parts, infinite ones included; empty for an empty value.
M<double> limits_of(const M<double>& x);

}  // namespace arraxis
