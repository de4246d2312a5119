// The small real routines that loops and kernels want inline, and with them the exported scalar library.
#pragma once

#include <cmath>

#include "arraxis/scalar.h"
#include "core/rounding.h"

inline namespace arraxis {

// What max2, min2 and sign compute. A NaN loses against a number, and of equal operands the second is returned.
inline double larger_of(double a, double b) { return a > b || std::isnan(b) ? a : b; }
inline double smaller_of(double a, double b) { return a < b || std::isnan(b) ? a : b; }
inline double signum(double x) { return x > 0 ? 1 : x < 0 ? -1 : x == 0 ? 0 : x; }

// Whether x has no fraction; true for the infinities and false for NaN.
inline bool is_whole(double x) { return std::trunc(x) == x; }

// (-1)^n for a whole n.
inline double alternating_sign(double n) { return std::fmod(n, 2) == 0 ? 1 : -1; }

// The value at x of the polynomial with n coefficients, the highest degree first.
inline double horner(const double* coefficients, int n, double x) {
    double value = coefficients[0];
    for (int k = 1; k < n; ++k) value = value * x + coefficients[k];
    return value;
}

// ln B(z, w), as ln Gamma(z) + ln Gamma(w) - ln Gamma(z + w) but without the cancellation of large terms.
double log_beta(double z, double w);

}  // namespace arraxis
