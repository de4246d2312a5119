// The methods of interpolation, and the texts that name them.
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

// The smooth method is a cubic spline in a table, and a biharmonic one between scattered points.
enum class InterpMethod { linear, nearest, smooth };

// The method that the first letter after any "*" and "bi" selects; a text that names none selects the smooth one.
InterpMethod interp_method(const M<double>& text);

// The text that stands for an omitted method.
M<double> interp_default_method();

}  // namespace arraxis
