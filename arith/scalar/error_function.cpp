// The error function and its relatives.
#include <cfloat>
#include <iterator>
#include <numbers>

#include "arith/scalar/real.h"

inline namespace arraxis {
namespace {

// Beyond this argument erfc soon underflows, and its asymptotic series is exact to rounding.
constexpr double asymptotic_threshold = 26;

// From here on erfc is smaller than erf, so differences are better taken of it.
constexpr double tail_threshold = 0.5;

// exp(x^2). The square is split into an exact part and a small one, since exp would magnify its rounding error.
double exp_of_square(double x) {
    const double head = std::trunc(16 * x) / 16;
    const double rest = (x - head) * (x + head);
    return std::exp(head * head) * (std::isfinite(rest) ? std::exp(rest) : 1);
}

}  // namespace

double qv_erf(double x) { return std::erf(x); }
double qv_erfc(double x) { return std::erfc(x); }

double qv_erfcx(double x) {
    if (x < asymptotic_threshold) return exp_of_square(x) * std::erfc(x);
    constexpr double series[] = {-135135, 10395, -945, 105, -15, 3, -1, 1};  // Abramowitz and Stegun, 7.1.23
    return horner(series, std::size(series), 0.5 / (x * x)) * std::numbers::inv_sqrtpi / x;
}

double qv_erf_2(double x, double y) {
    if (x > tail_threshold && y > tail_threshold) return std::erfc(x) - std::erfc(y);
    if (x < -tail_threshold && y < -tail_threshold) return std::erfc(-y) - std::erfc(-x);
    return std::erf(y) - std::erf(x);
}

// Newton's method, from a polynomial that is close except in the tails.
double qv_erfinv(double y) {
    constexpr double first_guess[] = {2.6219961251245, -2.92133709675292, 1.28100194894068, 0.79931603051288};
    constexpr int most_steps = 50;
    const double target = std::fabs(y);
    if (!(target < 1)) return target == 1 ? y * qv_inf() : qv_nan();
    double x = target * horner(first_guess, std::size(first_guess), y * y);
    for (int k = 0; k < most_steps; ++k) {
        const double residual = x > tail_threshold ? (1 - target) - std::erfc(x) : std::erf(x) - target;
        const double step = residual * std::exp(x * x) / (2 * std::numbers::inv_sqrtpi);
        x -= step;
        if (std::fabs(step) <= 3 * DBL_EPSILON * x) break;
    }
    return std::copysign(x, y);
}

}  // namespace arraxis
