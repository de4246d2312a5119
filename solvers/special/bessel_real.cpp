// Bessel and Airy functions on the real axis, by Boost.Math in extended precision.
#include <boost/math/special_functions/airy.hpp>
#include <boost/math/special_functions/bessel.hpp>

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

bool is_served(const BesselFunction& function, double x) {
    if (is_airy(function.kind)) return std::fabs(x) >= smallest_airy_argument && std::fabs(x) <= largest_airy_argument;
    const bool modified = function.kind == BesselKind::i || function.kind == BesselKind::k;
    const bool first_kind = function.kind == BesselKind::j || function.kind == BesselKind::i;
    const double fraction = std::fabs(function.order - std::round(function.order));
    if (std::fabs(function.order) > largest_order || (fraction > 0 && fraction < smallest_fraction)) return false;
    if (modified && function.scaled && std::fabs(x) > largest_scaled_argument) return false;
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

}  // namespace

std::optional<std::complex<double>> bessel_on_real_axis(const BesselFunction& function, double x) {
    if (!is_served(function, x)) return std::nullopt;
    try {
        const WideComplex value = evaluate(function, x);
        if (!std::isfinite(value.real()) || !std::isfinite(value.imag())) return std::nullopt;
        return std::complex<double>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace arraxis
