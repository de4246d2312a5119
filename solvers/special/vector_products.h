// The dot product, by the step that stands in front of the general path.
#pragma once

#include <optional>

#include "arraxis/value.h"

inline namespace arraxis {

// The dot product of two full real vectors of the same length, from 2 to 256, as dot(a, b) gives it: the products
// summed in order, starting from 0. Nothing for all else, which the general path serves.
std::optional<double> short_dot(const M<double>& a, const M<double>& b);

}  // namespace arraxis
