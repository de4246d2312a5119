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

inline int imax2(int a, int b) { return a > b ? a : b; }
inline int imin2(int a, int b) { return a < b ? a : b; }
inline int imax3(int a, int b, int c) { return imax2(imax2(a, b), c); }
inline int iabs(int a) { return a > 0 ? a : -a; }
inline double max3(double a, double b, double c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }

// The magnitude of a with the sign of b, where -0 counts as positive and NaN as negative.
inline double dsign(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }
inline double dsign_p(const double* a, const double* b) { return dsign(*a, *b); }

// Whether any of the values is not zero, as NaN is not.
inline int any_nz2(const double* a, const double* b) { return *a != 0 || *b != 0; }
inline int any_nz3(const double* a, const double* b, const double* c) { return any_nz2(a, b) || *c != 0; }
inline int any_nz4(const double* a, const double* b, const double* c, const double* d) {
    return any_nz2(a, b) || any_nz2(c, d);
}

// The value at x of the polynomial with n coefficients, the highest degree first.
inline double horner(const double* coefficients, int n, double x) {
    double value = coefficients[0];
    for (int k = 1; k < n; ++k) value = value * x + coefficients[k];
    return value;
}

}  // namespace arraxis
