// Bessel and Airy functions on the real axis, by Boost.Math in extended precision.
#include <boost/math/special_functions/airy.hpp>
#include <boost/math/special_functions/bessel.hpp>

#include <numbers>

#include "arith/scalar/real.h"
#include "solvers/special/bessel_value.h"

inline namespace arraxis {
namespace {

using Wide = long double;
using WideComplex = std::complex<Wide>;

// The recurrences take a step for each unit of the order.
constexpr double largest_order = 1e6;

// Orders that miss a whole number by less than this lose digits to cancellation.
constexpr double smallest_fraction = 1e-5;

// Beyond this argument exp leaves the range of Wide, and with it the unscaled I and K.
constexpr double largest_scaled_argument = 1e4;

// Nearer to 0 the Airy functions are taken for constants, and further out their phase is lost to rounding.
constexpr double smallest_airy_argument = 1e-4;
constexpr double largest_airy_argument = 100;

// Where the functions oscillate, the error of Boost.Math is a share of the envelope of the oscillation: on tables of
// orders and arguments against mpmath it stayed below 33 rounding units of Wide for J and Y, and below 16 times
// 1 + |x|^(3/2) for the Airy functions, whose phase grows so. Near a zero that error can be most of the value. A result
// is vouched for when this bound, with a margin, stays below this part of it.
constexpr Wide error_share = 40 * std::numeric_limits<Wide>::epsilon();
constexpr Wide tolerance = 4 * std::numeric_limits<double>::epsilon();

bool is_served(const BesselFunction& function, double x) {
    if (is_airy(function.kind)) return std::fabs(x) >= smallest_airy_argument && std::fabs(x) <= largest_airy_argument;
    const bool modified = function.kind == BesselKind::i || function.kind == BesselKind::k;
    const bool first_kind = function.kind == BesselKind::j || function.kind == BesselKind::i;
    const double fraction = std::fabs(function.order - std::round(function.order));
    if (std::fabs(function.order) > largest_order || (fraction > 0 && fraction < smallest_fraction)) return false;
    if (modified && function.scaled && std::fabs(x) > largest_scaled_argument) return false;
    // There the expansions in the order serve, and what they refuse needs ball arithmetic.
    if (modified && std::fabs(function.order) >= smallest_large_order && x > 0) return false;
    return x > 0 || (first_kind && fraction == 0);
}

// Boost.Math loses the sign of a negative whole order at tiny arguments.
Wide neumann(double order, Wide x) {
    if (order < 0 && is_whole(order)) return alternating_sign(order) * neumann(-order, x);
    return boost::math::cyl_neumann(order, x);
}

WideComplex hankel_1(double order, Wide x, bool scaled) {
    const WideComplex value(boost::math::cyl_bessel_j(order, x), neumann(order, x));
    return scaled ? value * std::polar<Wide>(1, -x) : value;
}

WideComplex evaluate(const BesselFunction& function, Wide x) {
    using namespace boost::math;
    const double order = function.order;
    switch (function.kind) {
        case BesselKind::j: return cyl_bessel_j(order, x);
        case BesselKind::y: return neumann(order, x);
        case BesselKind::i: return cyl_bessel_i(order, x) * (function.scaled ? std::exp(-std::fabs(x)) : 1);
        case BesselKind::k: return cyl_bessel_k(order, x) * (function.scaled ? std::exp(x) : 1);
        case BesselKind::hankel_1: return hankel_1(order, x, function.scaled);
        case BesselKind::hankel_2: return std::conj(hankel_1(order, x, function.scaled));
        case BesselKind::airy_ai: return order == 0 ? airy_ai(x) : airy_ai_prime(x);
        default: return order == 0 ? airy_bi(x) : airy_bi_prime(x);
    }
}

// The envelope of J and Y, sqrt(J^2 + Y^2), is below sqrt(2 / (pi x)) for orders below 1/2; for larger ones it falls
// (Watson, 13.74) from about 0.9 |order|^(-1/3) at the order, and stays below sqrt(2 / (pi sqrt(x^2 - order^2))).
// Only beyond the order do J and Y oscillate. H is its own envelope, so that its parts are vouched for beside it alone.
// Below that only an order that is negative and not whole has zeros, where the terms cos(order pi) J(-order) and
// sin(order pi) Y(-order) of J and Y cancel; the sizes of those terms bound the error there.
bool near_bessel_zero(double order, Wide x, WideComplex value) {
    const Wide size = std::fabs(order);
    const Wide distance = x * x - size * size;
    const Wide magnitude = std::abs(value);
    if (distance <= 0) {
        if (order > 0 || is_whole(order)) return false;
        const Wide terms = std::fabs(boost::math::cyl_bessel_j(size, x)) + std::fabs(boost::math::cyl_neumann(size, x));
        return error_share * terms > tolerance * magnitude;
    }
    // Most values are far larger than the bound, which is at most 1.3 times error_share beyond x = 1.
    if (x >= 1 && tolerance * magnitude >= 1.3L * error_share) return false;
    const Wide square =
        size < 0.5 ? 2 / (std::numbers::pi_v<Wide> * x)
                   : std::min(1 / std::cbrt(size * size), 2 / (std::numbers::pi_v<Wide> * std::sqrt(distance)));
    return error_share * std::sqrt(square) > tolerance * magnitude;
}

// On the negative axis the envelopes are sqrt(Ai^2 + Bi^2) <= sqrt((1 + |x|^-3) / (pi sqrt|x|)), and at most its value
// at 0, and sqrt(Ai'^2 + Bi'^2) <= sqrt((1 + sqrt|x|) / pi).
bool near_airy_zero(int derivative, Wide x, Wide value) {
    if (x >= 0) return false;
    const Wide t = -x;
    const Wide square = derivative == 0
                            ? std::min(Wide(0.51), (1 + 1 / (t * t * t)) / (std::numbers::pi_v<Wide> * std::sqrt(t)))
                            : (1 + std::sqrt(t)) / std::numbers::pi_v<Wide>;
    return error_share * (1 + t * std::sqrt(t)) * std::sqrt(square) > tolerance * std::fabs(value);
}

// Whether the value might have lost digits near a zero of an oscillating function.
bool near_a_zero(const BesselFunction& function, Wide x, WideComplex value) {
    switch (function.kind) {
        case BesselKind::j:
        case BesselKind::y:
        case BesselKind::hankel_1:
        case BesselKind::hankel_2: return near_bessel_zero(function.order, std::fabs(x), value);
        case BesselKind::airy_ai:
        case BesselKind::airy_bi: return near_airy_zero(function.order, x, value.real());
        default: return false;
    }
}

}  // namespace

std::optional<std::complex<double>> bessel_on_real_axis(const BesselFunction& function, double x) {
    if (!is_served(function, x)) return std::nullopt;
    try {
        const WideComplex value = evaluate(function, x);
        if (!std::isfinite(value.real()) || !std::isfinite(value.imag())) return std::nullopt;
        if (near_a_zero(function, x, value)) return std::nullopt;
        return std::complex<double>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace arraxis
