// Evenly spaced numbers.

#include <cmath>

#include "arraxis/elementwise.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// Whether two finite real numbers lie further apart than the largest double.
bool spans_beyond_range(const M<double>& a, const M<double>& b, const M<double>& width) {
    // For instance -1e308 and 1e308 are both finite, but their difference of 2e308 becomes
    // infinite.
    return width.size() == 1 && !width.isc() && std::isinf(width.r()) && a.size() == 1 && b.size() == 1 && !a.isc() &&
           !b.isc() && std::isfinite(a.r()) && std::isfinite(b.r());
}

// The points of linspace as weighted means of the ends, whose terms cannot overflow.
M<double> weighted_points(double a, double b, double count) {
    const int n = static_cast<int>(count);
    M<double> points = make_array({1, n});
    for (int k = 0; k < n; ++k) {
        const double t = k / (count - 1);
        points.pr[k] = a * (1 - t) + b * t;
    }
    // A fractional count ends short of b: 2.5 gives two points, with t at 0 and about 0.667.
    if (count == n) points.pr[n - 1] = b;
    return points;
}

}  // namespace

M<double> linspace(const M<double>& a, const M<double>& b) { return linspace(a, b, 100); }

M<double> linspace(const M<double>& a, const M<double>& b, const M<double>& n) {
    const double count = first_value(n);
    // Written as a negation so that a NaN count also ends here, with b as the result.
    if (!(count >= 2)) return unnamed(b);
    if (error_too_large(count)) return x_M;
    const M<double> width = b - a;
    if (failed(width)) return x_M;
    if (spans_beyond_range(a, b, width)) return weighted_points(a.r(), b.r(), count);
    // Multiplying before dividing rounds less: 3 * 1 / 10 is 0.3, while 3 * (1 / 10) is
    // 0.30000000000000004.
    const M<double> distances = times(colon(0, count - 1), width);
    if (failed(distances)) return x_M;
    M<double> points = a + rdivide(distances, count - 1);
    // The rounded sum may miss the end by a little, so the last element of b is put there itself.
    // A fractional count has no such point.
    if (count == std::floor(count) && points.size() > 0) points(count) = b(b.size());
    return points;
}

M<double> logspace(const M<double>& a, const M<double>& b) { return logspace(a, b, 50); }

M<double> logspace(const M<double>& a, const M<double>& b, const M<double>& n) {
    return unwinding_refusals([&]() -> M<double> {
        // An end equal to pi means the value pi and not 10 to the power pi, so its logarithm
        // becomes the exponent.
        const M<double> exponents = linspace(a, istrue(b == pi) ? log10(b) : b, n);
        return failed(exponents) ? x_M : power(10, exponents);
    });
}

}  // namespace arraxis
