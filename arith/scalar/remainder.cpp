// Remainders, and the phase unwrapping that rests on them.
#include <cfloat>
#include <cstdint>
#include <numbers>

#include "arith/scalar/real.h"

inline namespace arraxis {
namespace {

constexpr double two_pi = 2 * std::numbers::pi;

bool fits_int64(double x) { return std::fabs(x) < 0x1p63 && is_whole(x); }

// The exact remainder with the sign of x, never -0, for a y that is not 0. Integer division is much faster than fmod.
double exact_remainder(double x, double y) {
    const double whole = std::trunc(x);
    if (!fits_int64(whole) || !fits_int64(y)) return std::fmod(x, y) + 0.0;
    return static_cast<double>(static_cast<std::int64_t>(whole) % static_cast<std::int64_t>(y)) + (x - whole);
}

// A fractional divisor such as 0.1 is rarely exact, so a quotient within rounding of a whole number counts as that.
bool is_nearly_whole(double quotient) {
    return std::fabs(quotient - std::round(quotient)) < DBL_EPSILON * std::fabs(quotient);
}

}  // namespace

double qv_rem(double x, double y) {
    if (y == 0 || !std::isfinite(x) || !std::isfinite(y)) return qv_nan();
    return !is_whole(y) && is_nearly_whole(x / y) ? 0 : exact_remainder(x, y);
}

double qv_mod(double x, double y) {
    if (x == 0) return 0;
    if (y == 0) return x;
    if (!std::isfinite(x) || !std::isfinite(y)) return qv_nan();
    const double quotient = x / y;
    if (is_whole(y) || quotient == 0 || std::isinf(quotient)) {
        const double rest = exact_remainder(x, y);
        return rest != 0 && (rest < 0) != (y < 0) ? rest + y : rest;
    }
    return is_nearly_whole(quotient) ? 0 : (quotient - std::floor(quotient)) * y;
}

double rem(double x, double y) { return qv_rem(x, y); }
double mod(double x, double y) { return qv_mod(x, y); }

void qv_unwrap(const double* in, int stride, double* out, int k, double tolerance) {
    if (k == 0) {
        *out = qv_rem(*in, two_pi);
        return;
    }
    double step = qv_rem(*in - in[-stride], two_pi);
    if (step > tolerance) step -= two_pi;
    if (step < -tolerance) step += two_pi;
    *out = out[-stride] + step;
}

}  // namespace arraxis
