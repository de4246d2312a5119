// Conversions from double to int that are defined for every value.
#pragma once

#include <climits>

inline namespace arraxis {

// Truncates toward zero, saturating at plus and minus INT_MAX; NaN gives -INT_MAX.
inline int trunc_int_sat(double x) {
    if (x > -INT_MAX && x < INT_MAX) return static_cast<int>(x);
    return x > 0 ? INT_MAX : -INT_MAX;
}

// Rounds to the nearest integer, halves away from zero, saturating at plus and minus INT_MAX; NaN gives 0.
inline int round_int(double x) {
    if (x != x) return 0;
    const int whole = trunc_int_sat(x);
    const double fraction = x - whole;
    return whole + (fraction >= 0.5 && whole < INT_MAX) - (fraction <= -0.5 && whole > -INT_MAX);
}

}  // namespace arraxis
