// Reductions and running operations along a dimension: by default the first whose size is not 1.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The sum, added in the order of the elements.
M<double> sum(const M<double>& x);
M<double> sum(const M<double>& x, const M<double>& dim);

// The sum of the absolute values.
M<double> sumabs(const M<double>& x);
M<double> sumabs(const M<double>& x, const M<double>& dim);

// The product.
M<double> prod(const M<double>& x);
M<double> prod(const M<double>& x, const M<double>& dim);

// Whether no element is zero, as a mask.
M<double> all(const M<double>& x);
M<double> all(const M<double>& x, const M<double>& dim);

// Whether some element is not zero, as a mask.
M<double> any(const M<double>& x);
M<double> any(const M<double>& x, const M<double>& dim);

// The first largest element and its position; complex data compare by modulus, and NaN loses against a number.
M<double> max(const M<double>& x);
M<double> max(const M<double>& x, const M<double>& ignored, const M<double>& dim);
M<double> max(const M<double>& x, i_o_t, Mr<double> extremes, Mr<double> positions);
M<double> max(const M<double>& x, const M<double>& ignored, const M<double>& dim, i_o_t, Mr<double> extremes,
              Mr<double> positions);

// The first smallest element and its position, by the rules of max.
M<double> min(const M<double>& x);
M<double> min(const M<double>& x, const M<double>& ignored, const M<double>& dim);
M<double> min(const M<double>& x, i_o_t, Mr<double> extremes, Mr<double> positions);
M<double> min(const M<double>& x, const M<double>& ignored, const M<double>& dim, i_o_t, Mr<double> extremes,
              Mr<double> positions);

// The middle element in sorted order, or the mean of the middle two; NaN when any element is.
M<double> median(const M<double>& x);
M<double> median(const M<double>& x, const M<double>& dim);

// The running sum.
M<double> cumsum(const M<double>& x);
M<double> cumsum(const M<double>& x, const M<double>& dim);

// The running product.
M<double> cumprod(const M<double>& x);
M<double> cumprod(const M<double>& x, const M<double>& dim);

// Phase angles with their jumps beyond the tolerance (pi when omitted or empty) undone by multiples of 2 pi.
M<double> unwrap(const M<double>& x);
M<double> unwrap(const M<double>& x, const M<double>& tolerance);
M<double> unwrap(const M<double>& x, const M<double>& tolerance, const M<double>& dim);

}  // namespace arraxis
#pragma GCC visibility pop
