// How the split-complex routines hand over a result.
#pragma once

#include "core/arrays.h"

inline namespace arraxis {

inline void store(Complex z, double* re, double* im) {
    *re = z.real();
    *im = z.imag();
}

}  // namespace arraxis
