// Rearranging and joining arrays.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Joins arrays side by side.
M<double> horzcat(M<double> a, M<double> b);
M<M<double>> horzcat(M<M<double>> a, M<M<double>> b);

// Joins arrays one below the other.
M<double> vertcat(M<double> a, M<double> b);
M<M<double>> vertcat(M<M<double>> a, M<M<double>> b);

}  // namespace arraxis
#pragma GCC visibility pop
