#include "solvers/special/bessel_value.h"

#include <algorithm>
#include <numbers>
#include <string>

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

// Far beyond |z| an order rules: there |J| <= |z / 2|^n exp(|Im z|) / n! and |I| <= |z / 2|^n exp(|Re z|) / n!
// (DLMF 10.14.4, with 10.27.6 for I), for n = |order|, while Y and K are about (n - 1)! |2 / z|^n / pi times a factor
// between exp(-|z|^2 / (4 (n - 1))) and its inverse, the sum of the rest of their power series. With Stirling's bound
// n! >= sqrt(2 pi n) (n / e)^n, each of these is sure to underflow or overflow where its logarithm passes the range of
// a double by this margin, which also covers the factors that the bound leaves out.
constexpr double range_margin = 40;
constexpr double smallest_logarithm = -745.2;  // of the least subnormal
constexpr double largest_logarithm = 709.8;    // of the largest double

std::optional<BesselValue> beyond_range(const BesselFunction& function, std::complex<double> z) {
    const double n = std::fabs(function.order);
    const double modulus = std::abs(z);
    if (is_airy(function.kind) || n < std::max(1000.0, 3 * modulus)) return std::nullopt;
    // ln((2 n / (e |z|))^n sqrt(2 pi n)), the smallest that ln(n! / |z / 2|^n) can be.
    const double lead = n * std::log(2 * n / (std::numbers::e * modulus)) + 0.5 * std::log(2 * std::numbers::pi * n);
    const bool whole_or_positive = function.order >= 0 || is_whole(function.order);
    // The exponential that the scaled forms take off, or at most that, from the others.
    const bool modified = function.kind == BesselKind::i || function.kind == BesselKind::k;
    const double exponent = std::fabs(modified ? z.real() : z.imag());
    const bool first_kind = function.kind == BesselKind::j || function.kind == BesselKind::i;
    if (first_kind && whole_or_positive &&
        -lead + (function.scaled ? 0 : exponent) < smallest_logarithm - range_margin) {
        return BesselValue{0};
    }
    const double spread = modulus * modulus / (4 * (n - 1));
    if (first_kind || !(function.kind == BesselKind::k || whole_or_positive)) return std::nullopt;
    if (lead - std::log(n) - spread - (function.scaled ? exponent : 0) <= largest_logarithm + range_margin) {
        return std::nullopt;
    }
    const double y_limit = value_at_zero(BesselKind::y, function.order);
    switch (function.kind) {
        case BesselKind::hankel_1: return BesselValue{{0, y_limit}, BesselCode::overflow};
        case BesselKind::hankel_2: return BesselValue{{0, -y_limit}, BesselCode::overflow};
        default: return BesselValue{value_at_zero(function.kind, function.order), BesselCode::overflow};
    }
}

bool has_valid_order(const BesselFunction& function) {
    return is_airy(function.kind) ? function.order == 0 || function.order == 1 : std::isfinite(function.order);
}

// The limit as the real part of z grows without bound and its imaginary part stays fixed, where one exists: J, Y and
// H fall like |z|^(-1/2) on either side, and so do all the scaled forms; I and K grow and fall like exp(+-z) on the
// right, and on the left I(-x) = (-1)^n I(x) for a whole order n. On the left, off the axis, Ai and Bi grow, and
// Ai' and Bi' grow like |z|^(1/4) even on it.
std::optional<BesselValue> limit_at_infinity(const BesselFunction& function, std::complex<double> z) {
    if (!std::isinf(z.real()) || !std::isfinite(z.imag())) return std::nullopt;
    const bool right = z.real() > 0;
    const bool on_axis = z.imag() == 0;
    switch (function.kind) {
        case BesselKind::i:
            if (function.scaled) return BesselValue{0};
            if (!on_axis) return std::nullopt;
            if (right) return BesselValue{ieee_inf};
            if (is_whole(function.order)) return BesselValue{alternating_sign(function.order) * ieee_inf};
            return std::nullopt;
        case BesselKind::k: return right || function.scaled ? std::optional(BesselValue{0}) : std::nullopt;
        case BesselKind::airy_ai:
        case BesselKind::airy_bi:
            if (right && function.kind == BesselKind::airy_ai) return BesselValue{0};
            if (right) return on_axis ? std::optional(BesselValue{ieee_inf}) : std::nullopt;
            return on_axis && function.order == 0 ? std::optional(BesselValue{0}) : std::nullopt;
        default: return BesselValue{0};
    }
}

// Ball arithmetic, from the module in that file, loaded when first asked for.
class BallArithmetic {
public:
    explicit BallArithmetic(const std::string& file)
        : module_(file),
          evaluate_(module_ ? module_.find<decltype(arraxis_arb_bessel)>("arraxis_arb_bessel") : nullptr) {}

    bool loaded() const { return evaluate_ != nullptr; }

    // Nothing where no precision suffices, and where the module is missing, after the error hook has heard why.
    std::optional<std::complex<double>> operator()(const BesselFunction& function, std::complex<double> z) const {
        if (!evaluate_) {
            report("Cannot load the module of the Bessel functions: %s", module_.problem());
            return std::nullopt;
        }
        std::complex<double> value;
        return evaluate_(function, z, value) ? std::optional(value) : std::nullopt;
    }

private:
    platform::Library module_;
    decltype(arraxis_arb_bessel)* evaluate_;
};

const BallArithmetic& ball_arithmetic() {
    static const BallArithmetic arithmetic(platform::own_directory() + "libarxrun32_arb.so");
    return arithmetic;
}

std::optional<std::complex<double>> bessel_in_complex_plane(const BesselFunction& function, std::complex<double> z) {
    return ball_arithmetic()(function, z);
}

}  // namespace

BesselValue bessel_value(const BesselFunction& function, std::complex<double> z) {
    if (!has_valid_order(function)) return bad_bessel_input;
    if (!is_finite(z)) return limit_at_infinity(function, z).value_or(bad_bessel_input);
    if (z == 0.0 && !is_airy(function.kind)) return {value_at_zero(function.kind, function.order)};
    if (const auto extreme = beyond_range(function, z)) return *extreme;
    if (z.imag() == 0) {
        if (const auto large = bessel_of_large_order(function, z.real())) return *large;
    }
    auto value = z.imag() == 0 ? bessel_on_real_axis(function, z.real()) : std::nullopt;
    if (!value) value = bessel_in_double(function, z);
    if (!value) value = bessel_in_complex_plane(function, z);
    if (!value) return {ieee_nan, ball_arithmetic().loaded() ? BesselCode::no_convergence : BesselCode::unavailable};
    return {*value, is_finite(*value) ? BesselCode::success : BesselCode::overflow};
}

std::optional<std::complex<double>> bessel_by_module(const std::string& file, const BesselFunction& function,
                                                     std::complex<double> z) {
    return BallArithmetic(file)(function, z);
}

}  // namespace arraxis
