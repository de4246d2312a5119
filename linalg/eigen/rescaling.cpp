/*
 * Finds the largest real or imaginary part of an array and, when that lies outside a given range,
 * shifts the binary exponents of all its parts by one common amount.
 */
#include "linalg/eigen/rescaling.h"

#include <algorithm>
#include <cmath>

#include "core/arrays.h"

inline namespace arraxis {
namespace {

double largest_part(const M<double>& x) {
    double largest = 0;
    for (const std::span<double> parts : {real_parts(x), imag_parts(x)}) {
        // A comparison with NaN is false, so std::max keeps the old value and NaN parts do not
        // count.
        for (const double part : parts) largest = std::max(largest, std::abs(part));
    }
    return largest;
}

}  // namespace

void scale_by_power_of_2(const M<double>& x, int exponent) {
    if (exponent == 0) return;
    for (const std::span<double> parts : {real_parts(x), imag_parts(x)}) {
        for (double& part : parts) part = std::ldexp(part, exponent);
    }
}

int scale_into(SafeRange range, const M<double>& x) {
    const double largest = largest_part(x);
    if (largest == 0 || std::isinf(largest) || (largest >= range.least && largest <= range.most)) return 0;
    // For general_range, ilogb(1e100) is 332: a largest part of 2^400 gives 68 and becomes 2^332,
    // while one of 2^-400 gives -400 and becomes 1.
    const int exponent = std::ilogb(largest) - (largest > range.most ? std::ilogb(range.most) : 0);
    scale_by_power_of_2(x, -exponent);
    return exponent;
}

}  // namespace arraxis
