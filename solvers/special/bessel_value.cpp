#include "solvers/special/bessel_value.h"

#include <algorithm>

#include "arith/scalar/complex_value.h"
#include "arith/scalar/real.h"
#include "core/machine.h"
#include "core/report.h"
#include "platform/library.h"
#include "solvers/special/arb/module.h"
#include "solvers/special/bessel_complex.h"

inline namespace arraxis {
namespace {

// The limit from the right, of a function that is no Airy function.
double value_at_zero(BesselKind kind, double order) {
    switch (kind) {
        case BesselKind::j:
        case BesselKind::i:
            if (order >= 0 || is_whole(order)) return order == 0;
            return alternating_sign(std::ceil(order)) * ieee_inf;  // as gamma(order + 1)
        case BesselKind::y:
            if (order >= 0) return -ieee_inf;
            if (std::fmod(order, 1) == -0.5) return 0;
            return -alternating_sign(std::round(order)) * ieee_inf;  // as -cos(order pi)
        case BesselKind::k: return ieee_inf;
        default: return ieee_nan;
    }
}

// Y and K exceed (2 n / (e x))^n / n for a whole order n well above x > 0. Neither route would get that far.
bool surely_overflows(const BesselFunction& function, std::complex<double> z) {
    const bool second_kind = function.kind == BesselKind::y || function.kind == BesselKind::k;
    return second_kind && z.imag() == 0 && z.real() > 0 && is_whole(function.order) &&
           std::fabs(function.order) >= std::max(1000.0, 3 * z.real());
}

bool has_valid_order(const BesselFunction& function) {
    return is_airy(function.kind) ? function.order == 0 || function.order == 1 : std::isfinite(function.order);
}

std::optional<std::complex<double>> bessel_in_complex_plane(const BesselFunction& function, std::complex<double> z) {
    static const platform::Library module(platform::own_directory() + "libarxrun32_arb.so");
    static const auto evaluate = module ? module.find<decltype(arraxis_arb_bessel)>("arraxis_arb_bessel") : nullptr;
    if (!evaluate) report_and_exit("Cannot load the module of the Bessel functions: %s", module.problem());
    std::complex<double> value;
    return evaluate(function, z, value) ? std::optional(value) : std::nullopt;
}

}  // namespace

BesselValue bessel_value(const BesselFunction& function, std::complex<double> z) {
    if (!has_valid_order(function) || !is_finite(z)) return bad_bessel_input;
    if (z == 0.0 && !is_airy(function.kind)) return {value_at_zero(function.kind, function.order)};
    if (surely_overflows(function, z)) return {value_at_zero(function.kind, function.order), BesselCode::overflow};
    auto value = z.imag() == 0 ? bessel_on_real_axis(function, z.real()) : std::nullopt;
    if (!value) value = bessel_in_double(function, z);
    if (!value) value = bessel_in_complex_plane(function, z);
    if (!value) return {ieee_nan, BesselCode::no_convergence};
    return {*value, is_finite(*value) ? BesselCode::success : BesselCode::overflow};
}

}  // namespace arraxis
