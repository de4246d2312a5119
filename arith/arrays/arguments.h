// Reading the sizes that callers give.
#pragma once

#include <cmath>

#include "core/arrays.h"

inline namespace arraxis {

// The nearest whole number, or 0 for NaN and anything negative. It stays a double, so that error_too_large() sees it.
inline double rounded_size(double size) { return size > 0 ? std::round(size) : 0; }
inline double rounded_size(const M<double>& size) { return rounded_size(first_value(size)); }

}  // namespace arraxis
