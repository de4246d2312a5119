// What lets a kernel that works down columns work along any dimension.
#pragma once

#include <optional>

#include "arraxis/value.h"
#include "core/shape.h"

inline namespace arraxis {

inline constexpr const char* dim_empty = "%s: dim argument may not be empty";
inline constexpr const char* dim_not_positive = "%s: dim argument must be positive";

// The 0-based dimension that a dim argument names; 0 stands for the first one of x that is longer than 1. One that x
// does not have is reported in the name of the function, and gives nothing.
std::optional<int> validate_dim(const char* function, const M<double>& x, const M<double>& dim);

// Moves the 0-based dimension d of an array of the sizes dims to the front, so that it runs down the columns; or, with
// `restore`, moves it back. After a kernel that changes the length of the columns, dims[d] must be the new length.
// For d = 0 the result is x itself; otherwise it is full, and neither text nor a mask.
M<double> rotate_dims(M<double> x, int ndims, const int* dims, int d, bool restore);

// The first ndims sizes in reverse order.
Shape reverse_dims(const Shape& shape, int ndims);

}  // namespace arraxis
