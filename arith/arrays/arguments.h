// Reading the sizes that callers give, and refusing what will not do.
#pragma once

#include <cmath>
#include <optional>

#include "core/arrays.h"

inline namespace arraxis {

// Raises an error, and gives what a failed step returns in place of its optional result.
std::nullopt_t refuse(const char* message);

// The nearest whole number, or 0 for NaN and anything negative. It stays a double, so that error_too_large() sees it.
inline double rounded_size(double size) { return size > 0 ? std::round(size) : 0; }

// The rounded first element; 0 for an empty value.
inline double rounded_size(const M<double>& size) { return size.size() == 0 ? 0 : rounded_size(first_value(size)); }

// The shape of a matrix of these whole sizes, 0-by-0 when one is 0. Too large a one is reported, and gives nothing.
std::optional<Shape> matrix_shape(double rows, double cols);

// The same for the first two of the sizes that zeros(m, n) would have.
std::optional<Shape> matrix_shape_as_zeros(const M<double>& m, const M<double>& n);

}  // namespace arraxis
