// The elementary functions that SLEEF computes several at a time, to within one unit in the last place.
//
// An element's result depends neither on its neighbours nor on the length of the array. A processor without fused
// multiplication gets the functions of the C library.
#pragma once

#include "arith/engine/operation.h"

inline namespace arraxis {

enum class Elementary { sin, cos, exp, log };

template <Elementary function>
double elementary_element(double x, double ignored);

template <Elementary function>
void elementary_loop(Expanded x, Expanded ignored, double* out, int count);

template <Elementary function>
inline constexpr RealKernel elementary{elementary_element<function>, elementary_loop<function>};

}  // namespace arraxis
