// The rules by which eye01 sizes and fills an array.
#pragma once

#include "core/shape.h"

inline namespace arraxis {

enum FillRule { zero_fill, complex_zero_fill, one_fill, identity_fill, uniform_fill, normal_fill };

// The sizes that arguments with elements ask for: those in `rows` if that is a vector, else one from each.
Shape eye01_dims(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes);

}  // namespace arraxis
