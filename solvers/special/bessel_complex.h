// Bessel and Airy functions of a complex argument in double precision.
#pragma once

#include "solvers/special/bessel_value.h"

inline namespace arraxis {

// Takes a finite order and a finite argument, which is 0 only for an Airy function. Every computed number carries a
// first-order bound of its rounding and truncation errors; the value is given only where that bound is within a few
// units of the last place of the function's envelope (the sum of the moduli of the solutions it is made of), or on the
// real axis of its modulus, and nothing is given where the route cannot vouch for it, so that ball arithmetic takes
// over.
std::optional<std::complex<double>> bessel_in_double(const BesselFunction& function, std::complex<double> z);

// The bound's measure, for tests: the envelope at z, scaled as the function is, of the value given.
struct BesselEstimate {
    std::complex<double> value;
    double error, envelope;
    // Whether the value, infinite or 0, was decided from the logarithm of its magnitude, beyond the range of a double.
    bool beyond_range = false;
};
std::optional<BesselEstimate> bessel_estimate_in_double(const BesselFunction& function, std::complex<double> z);

}  // namespace arraxis
