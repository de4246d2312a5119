// Exact scaling by powers of 2, which keeps the eigenvalue kernels away from overflow and underflow.
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

// The sizes that the largest element of a matrix may have as it is.
struct SafeRange {
    double least;
    double most;
};

// For the kernels that work on a general matrix.
inline constexpr SafeRange general_range{1e-100, 1e100};

// Multiplies by 2^exponent a full array that the caller has made.
void scale_by_power_of_2(const M<double>& x, int exponent);

// Scales such an array up to about 1 if it is below the range, and down to its end if above: no further, so that small
// elements survive. Returns the exponent that scales it back. Zero and infinite arrays stay as they are.
int scale_into(SafeRange range, const M<double>& x);

}  // namespace arraxis
