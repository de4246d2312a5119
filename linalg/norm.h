// The norm of a vector, by the step that stands in front of the general path.
#pragma once

#include <optional>

#include "arraxis/value.h"

inline namespace arraxis {

// The 2-norm of a full real vector whose sum of squares is a normal number, as norm(x, 2) gives it: the square root of
// the squares summed in order. Nothing for all else, which the general path serves.
std::optional<double> plain_vector_norm(const M<double>& x);

}  // namespace arraxis
