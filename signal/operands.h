// What the signal functions do to their operands alike.
#pragma once

#include "core/arrays.h"

inline namespace arraxis {

// All elements in storage order, as a full vector without a name.
inline M<double> as_row(const M<double>& x) { return reshaped(as_full(x), {1, x.size()}); }
inline M<double> as_column(const M<double>& x) { return reshaped(as_full(x), {x.size(), 1}); }

}  // namespace arraxis
