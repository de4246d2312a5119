// The rules by which eye01 fills an array.
#pragma once

inline namespace arraxis {

enum FillRule { zero_fill, complex_zero_fill, one_fill, identity_fill, uniform_fill, normal_fill };

}  // namespace arraxis
