// Bessel and Airy functions of a complex argument in double precision.
//
// Every function is a sum of a few terms, each a phase times an exponential times the scaled modified function I or K
// of nonnegative order at a point w of the right half-plane (the connection formulas of DLMF 10.27, 10.34 and 9.6;
// the Airy functions through zeta = (2/3) z^(3/2), held to twice the precision of a double). K comes from Temme's
// series for |w| <= 2 and from Steed's form of Temme's continued fraction beyond (Temme, J. Comput. Phys. 19, 1975),
// at an order of modulus 1/2 at most and then by the forward recurrence, which is stable for K; I comes from the
// continued fraction of I(v + 1) / I(v), evaluated from the back, and the Wronskian I(v) K(v + 1) + I(v + 1) K(v) =
// 1 / w, or where I oscillates from K(w) and K(-w). For large |w| both come from Hankel's expansions, whose remainders
// are bounded as Olver bounds them (DLMF 10.40.10 and 10.17.15), and for large orders, away from their turning
// points, from Debye's expansions, whose exponentials e^(+-v eta) are kept apart from the sums, so that a value
// beyond the range of a double is known for infinite, or 0, from the logarithm of its magnitude. Near the turning
// points of orders from 20 on, where those refuse, J and Y come from Olver's expansions in Airy functions.
//
// The steps run in extended precision, and every computed number carries a first-order bound of its error: the value
// is given only where that bound and the final rounding are within 4 units of roundoff of a double of the function's
// envelope, the sum of the moduli of its terms, where I counts as |I| + |K| / pi once |w| exceeds the order, beyond
// which I oscillates along the imaginary axis.
#include "solvers/special/bessel_complex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "arith/scalar/complex_value.h"
#include "arith/scalar/real.h"
#include "solvers/special/complex/methods.h"

inline namespace arraxis {
namespace complex_bessel {

// A value is given where its error bound is within this many units of roundoff of a double of its envelope.
constexpr double accepted_error = 4;

// Hankel's expansions are tried from this modulus on.
constexpr Real hankel_radius = 20;

// For a half-odd order v Hankel's expansions end after v + 1/2 terms; beyond this order that sum is dearer, and
// cancels more, than the general methods.
constexpr Real largest_finite_hankel_order = 20;

// Debye's expansions are tried from this order on; below it, near their Stokes lines, what they leave out can pass
// twice their last term, which bounds it here.
constexpr Real smallest_debye_order = 50;

// From this many steps of the recurrence of K below |w| on, I wants K in extended precision.
constexpr Real smallest_turning_recurrence = 10;

// The recurrences take a step for each unit of the order; from this order on they are too dear.
constexpr Real largest_recurrence_order = 1000;

// Envelopes below this are too near the subnormal numbers for the bounds to hold.
constexpr double smallest_envelope = 1e-290, largest_envelope = 1e300;

// The natural logarithms of the largest double and of half the least subnormal one, below which 0 is the nearest.
constexpr Real largest_logarithm = 709.782712893383973L, vanishing_logarithm = -745.133219101941217L;

namespace {

// K by Temme's methods and I from it.
std::optional<Modified> by_recurrences(Real nu, Complex w, bool need_i, Complex decay) {
    // For a half-odd order Hankel's expansions end, and are exact at every w; they serve where they cancel little.
    if (is_whole(nu + 0.5L) && nu <= largest_finite_hankel_order && modulus(w) >= 1) {
        const auto result = hankel_expansions(nu, w, need_i, decay);
        const auto is_good = [](const Estimate& e) { return e.error < double_roundoff * e.envelope; };
        if (result && is_good(result->k) && (!need_i || is_good(result->i))) return result;
    }
    // Where the recurrence takes many steps below |w|, along which K turns, its bound grows by about a relative
    // roundoff of K a step, and K summed in double precision leaves I too little: K is then taken precisely at once.
    const bool long_turning = need_i && std::min(nu, modulus(w)) >= smallest_turning_recurrence;
    auto k = k_of_order(nu, w, need_i, long_turning);
    if (!k) return std::nullopt;
    if (!need_i) {
        // Along a long recurrence K summed in double precision may leave too little for K itself.
        if (!(k->low.error <= (accepted_error - 1) * double_roundoff * k->low.envelope)) {
            const auto precise = k_of_order(nu, w, false, true);
            if (precise && precise->low.error < k->low.error) k = precise;
        }
        return Modified{{}, k->low, decay, std::nullopt};
    }
    const bool oscillates = modulus(w) > nu;
    const auto twin = [&] { return oscillates ? std::exp(-2 * w.real()) * modulus(k->low.value) / pi : 0; };
    const auto is_good = [](const std::optional<Estimate>& i) {
        return i && i->error <= 2 * double_roundoff * i->envelope;
    };
    auto i = i_by_wronskian(nu, w, *k, twin());
    // Near the imaginary axis I oscillates and may be taken from K(w) and K(-w); elsewhere -w lies near the cut,
    // where the continued fraction of K converges slowly. Failing both, K(w) is taken more precisely.
    if (!is_good(i) && oscillates && std::fabs(w.real()) <= std::fabs(w.imag())) {
        const auto other = i_by_connection(nu, w, k->low, decay);
        if (other && (!i || other->error < i->error)) i = other;
    }
    if (!is_good(i) && !long_turning) {
        const auto precise = k_of_order(nu, w, true, true);
        const auto other = precise ? i_by_wronskian(nu, w, *precise, twin()) : std::nullopt;
        if (other && (!i || other->error < i->error)) {
            k = precise;
            i = other;
        }
    }
    if (!i) return std::nullopt;
    return Modified{*i, k->low, decay, std::nullopt};
}

}  // namespace

// Debye's expansions for large orders, Hankel's for large arguments, or else K by Temme's methods and I from it.
std::optional<Modified> modified(Real nu, Complex w, bool need_i) {
    if (nu >= smallest_debye_order) {
        if (auto result = debye_expansions(nu, w)) return result;
    }
    if (nu >= largest_recurrence_order) return std::nullopt;
    const Complex decay = exponential(-w);
    // Olver's bounds of Hankel's expansions grow like e^(pi v^2 / (2 |w|)); where they leave too little, the general
    // methods are tried too, and the lesser bound serves, but near the turning points, where the expansions in Airy
    // functions take over.
    std::optional<Modified> hankel;
    const auto relative = [need_i](const Modified& m) {
        return std::max(m.k.error / m.k.envelope, need_i ? m.i.error / m.i.envelope : 0);
    };
    if (modulus(w) >= hankel_radius) {
        const bool turning = in_turning_region(nu, w);
        hankel = hankel_expansions(nu, w, need_i, decay, turning);
        if (hankel && (relative(*hankel) <= double_roundoff || turning)) return hankel;
    }
    auto general = by_recurrences(nu, w, need_i, decay);
    if (!general || (hankel && relative(*hankel) <= relative(*general))) return hankel;
    return general;
}

namespace {

// The logarithm of the factor of a scaled function.
Complex logarithm_of_scale(BesselKind kind, Complex z) {
    switch (kind) {
        case BesselKind::j:
        case BesselKind::y: return -std::fabs(z.imag());
        case BesselKind::i: return -std::fabs(z.real());
        case BesselKind::k: return z;
        case BesselKind::hankel_1: return {z.imag(), -z.real()};
        default: return {-z.imag(), z.real()};
    }
}

// Up to this |Re w|, e^w and e^-w, and their products with the scaled I and K of a value within the range of a
// double, stay well inside the range of long double (about e^11356).
constexpr Real largest_decay_exponent = 5000;

// The factors e^(w + log_scale) and e^(-w + log_scale) of the I and K terms, each computed where wanted: 1 where its
// exponent is 0, and without a scale from e^-w, while the range of long double holds e^w and e^-w alike. After
// Debye's expansions they are e^(+-v eta + log_scale - shift) instead, where shift is the real part of the exponent
// of the larger of the terms used, so that the other vanishes where it passes the range.
class Factors {
public:
    Factors(const Modified& basis, Complex w, Complex log_scale, bool uses_i, bool uses_k)
        : basis(basis), w(w), log_scale(log_scale) {
        if (!basis.exponent) return;
        const Real up = basis.exponent->high.real() + log_scale.real();
        const Real down = -basis.exponent->high.real() + log_scale.real();
        shift = uses_i && uses_k ? std::max(up, down) : uses_i ? up : down;
    }

    Complex up() const {
        if (basis.exponent) return exponential(*basis.exponent, log_scale, shift);
        return of(w + log_scale, true);
    }
    Complex down() const {
        if (basis.exponent) return exponential({-basis.exponent->high, -basis.exponent->low}, log_scale, shift);
        return of(-w + log_scale, false);
    }

    // The sum of the terms, scaled by e^-shift.
    Sum sum() const {
        Sum empty;
        empty.shift = shift;
        return empty;
    }

private:
    const Modified& basis;
    Complex w, log_scale;
    Real shift = 0;

    Complex of(Complex exponent, bool is_up) const {
        if (exponent == Real(0)) return 1;
        if (log_scale == Real(0) && std::fabs(w.real()) < largest_decay_exponent)
            return is_up ? reciprocal(basis.decay) : basis.decay;
        return exponential(exponent);
    }
};

// Relative error bound of those factors, in units of roundoff.
constexpr Real factor_error = 12;

// J, Y or a Hankel function of nonnegative order near its turning point, for Im z >= 0, with the envelope of the sum
// below: there I(w) = e^(-i pi v / 2) J(z) and K(w) = (i pi / 2) e^(i pi v / 2) H1(z).
std::optional<Sum> near_turning_point(BesselKind kind, Real nu, Complex z, Complex log_scale) {
    const auto values = turning_point(nu, z);
    if (!values) return std::nullopt;
    const Estimate& j = values->j;
    const Estimate& y = values->y;
    const Real i_envelope = modulus(j.value) + (modulus(z) > nu ? modulus(j.value + Complex(0, 1) * y.value) / 2 : 0);
    const Real k_envelope = modulus(j.value + Complex(0, 1) * y.value);
    const Real error = j.error + y.error;
    Estimate value;
    switch (kind) {
        case BesselKind::j: value = {j.value, j.error, i_envelope}; break;
        case BesselKind::y: value = {y.value, y.error, i_envelope + k_envelope}; break;
        case BesselKind::hankel_1: value = {j.value + Complex(0, 1) * y.value, error, k_envelope}; break;
        default: value = {j.value - Complex(0, 1) * y.value, error, 2 * i_envelope + k_envelope};
    }
    Sum sum;
    sum.add(1, value, log_scale, 1);
    return sum;
}

// Whether the bound of a sum is within what may be given.
bool is_accepted(const Sum& sum) { return sum.error <= accepted_error * double_roundoff * sum.envelope; }

// J, Y and the Hankel functions from I and K of w = -i z, for Im z >= 0 (DLMF 10.27.8 and 10.27.6), and with
// negative orders by DLMF 10.4.6 and 10.4.7.
std::optional<Sum> ordinary_from_modified(BesselKind kind, Real order, Complex z, Complex log_scale) {
    const Real nu = std::fabs(order);
    const bool reflected = order < 0;
    const Complex w(z.imag(), -z.real());
    const auto basis = modified(nu, w, kind != BesselKind::hankel_1);
    if (!basis) return std::nullopt;
    const bool uses_k = kind != BesselKind::j || reflected;
    const Factors factors(*basis, w, log_scale, kind != BesselKind::hankel_1, uses_k);
    const Complex p = half_turns(nu / 2), p_bar = std::conj(p);
    const Complex whole = reflected ? half_turns(nu) : Complex(1);
    const Complex i(0, 1);
    Sum sum = factors.sum();
    switch (kind) {
        case BesselKind::j:
            sum.add((reflected ? p_bar : p) * factors.up(), basis->i, 0, factor_error + phase_error);
            if (reflected) sum.add((2 / pi * whole.imag() * p_bar) * factors.down(), basis->k, 0, factor_error + 4);
            break;
        case BesselKind::y:
            sum.add((i * (reflected ? p_bar : p)) * factors.up(), basis->i, 0, factor_error + phase_error);
            sum.add((-2 / pi * (reflected ? whole.real() : 1) * p_bar) * factors.down(), basis->k, 0, factor_error + 4);
            break;
        case BesselKind::hankel_1:
            sum.add((-2 / pi * i * (reflected ? p : p_bar)) * factors.down(), basis->k, 0, factor_error + 4);
            break;
        default:
            sum.add((2.0L * (reflected ? p_bar : p)) * factors.up(), basis->i, 0, factor_error + phase_error);
            sum.add((2 / pi * i * (reflected ? half_turns(-1.5L * nu) : p_bar)) * factors.down(), basis->k, 0,
                    factor_error + 4);
    }
    return sum;
}

// Near the turning point of a large nonnegative order, where the recurrences from small orders lose too much, Olver's
// expansions take over.
std::optional<Sum> ordinary(BesselKind kind, Real order, Complex z, Complex log_scale) {
    auto sum = ordinary_from_modified(kind, order, z, log_scale);
    if (order < 0 || (sum && is_accepted(*sum))) return sum;
    auto near = near_turning_point(kind, order, z, log_scale);
    return near && (!sum || is_accepted(*near)) ? near : sum;
}

// I or K of nonnegative order near its turning points, for Re z >= 0 and Im z >= 0, from J and Y at x = i conj(z)
// (DLMF 10.27.6 and 10.27.8): the conjugates of e^(-i pi v / 2) J(x) and (i pi / 2) e^(i pi v / 2) H1(x).
std::optional<Sum> modified_near_turning_point(BesselKind kind, Real nu, Complex z, Complex log_scale) {
    const auto values = turning_point(nu, Complex(0, 1) * std::conj(z));
    if (!values) return std::nullopt;
    const Estimate& j = values->j;
    const Complex h = j.value + Complex(0, 1) * values->y.value;
    const Complex i = std::conj(half_turns(-nu / 2) * j.value);
    const Complex k = std::conj(pi / 2 * Complex(0, 1) * half_turns(nu / 2) * h);
    const Real k_error = pi / 2 * (j.error + values->y.error);
    Sum sum;
    if (kind == BesselKind::k) {
        sum.add(1, {k, k_error, modulus(k)}, log_scale, phase_error + 2);
    } else {
        const Real envelope = modulus(i) + (modulus(z) > nu ? modulus(k) / pi : 0);
        sum.add(1, {i, j.error, envelope}, log_scale, phase_error);
    }
    return sum;
}

// I and K, for Im z >= 0; in the left half-plane from z = w e^(i pi) by DLMF 10.34.1 and 10.34.2, and with negative
// orders by DLMF 10.27.2 and 10.27.3.
std::optional<Sum> modified_from_basis(BesselKind kind, Real order, Complex z, Complex log_scale) {
    const Real nu = std::fabs(order);
    const bool reflected = order < 0 && !is_whole(order);
    const bool right = z.real() >= 0;
    const Complex w = right ? z : -z;
    const auto basis = modified(nu, w, kind == BesselKind::i || !right);
    if (!basis) return std::nullopt;
    const bool uses_i = kind == BesselKind::i || !right, uses_k = kind == BesselKind::k || reflected;
    const Factors factors(*basis, w, log_scale, uses_i, uses_k);
    const Real sine = reflected ? half_turns(nu).imag() : 0;
    Sum sum = factors.sum();
    if (kind == BesselKind::k) {
        if (right) {
            sum.add(factors.down(), basis->k, 0, factor_error);
        } else {
            sum.add((half_turns(-nu)) * factors.down(), basis->k, 0, factor_error + phase_error);
            sum.add((Complex(0, -pi)) * factors.up(), basis->i, 0, factor_error + 1);
        }
        return sum;
    }
    const Complex phase = right ? 1 : half_turns(reflected ? -nu : nu);
    sum.add(phase * factors.up(), basis->i, 0, factor_error + phase_error);
    if (reflected) sum.add((2 / pi * sine * phase) * factors.down(), basis->k, 0, factor_error + 4);
    return sum;
}

// Near the turning points of a large nonnegative order, in the right half-plane, as for J and Y.
std::optional<Sum> modified_sum(BesselKind kind, Real order, Complex z, Complex log_scale) {
    auto sum = modified_from_basis(kind, order, z, log_scale);
    const bool reflected = order < 0 && !is_whole(order);
    if (reflected || z.real() < 0 || (sum && is_accepted(*sum))) return sum;
    auto near = modified_near_turning_point(kind, std::fabs(order), z, log_scale);
    return near && (!sum || is_accepted(*near)) ? near : sum;
}

// Whether the value at a real argument is real.
bool is_real_on_axis(const BesselFunction& function, double x) {
    if (is_airy(function.kind)) return true;
    if (function.kind == BesselKind::hankel_1 || function.kind == BesselKind::hankel_2) return false;
    const bool first_kind = function.kind == BesselKind::j || function.kind == BesselKind::i;
    return x > 0 || (first_kind && is_whole(function.order));
}

std::optional<Sum> bessel_sum(const BesselFunction& function, std::complex<double> z) {
    const bool lower = z.imag() < 0;
    BesselKind kind = function.kind;
    if (lower) {
        z = std::conj(z);
        if (kind == BesselKind::hankel_1)
            kind = BesselKind::hankel_2;
        else if (kind == BesselKind::hankel_2)
            kind = BesselKind::hankel_1;
    }
    if (is_airy(kind)) {
        auto sum = airy_sum(function, z);
        if (sum && lower) sum->value = std::conj(sum->value);
        return sum;
    }
    const Complex log_scale = function.scaled ? logarithm_of_scale(kind, z) : 0;
    const bool modified_kind = kind == BesselKind::i || kind == BesselKind::k;
    auto sum =
        modified_kind ? modified_sum(kind, function.order, z, log_scale) : ordinary(kind, function.order, z, log_scale);
    if (sum && lower) sum->value = std::conj(sum->value);
    return sum;
}

// Multiplies a sum by e^shift, the logarithm of its magnitude deciding first: past the range of a double its value is
// infinite in the direction of its larger part, and below half the least subnormal number, even that of its envelope,
// it is 0. Between the subnormal numbers and the smallest envelope vouched for, it gives nothing. Whether the value
// was so decided.
std::optional<bool> scale_back(Sum& sum) {
    const Real magnitude = sum.shift + std::log(modulus(sum.value)), reach = sum.shift + std::log(sum.envelope);
    if (!(sum.error <= accepted_error * double_roundoff * sum.envelope)) return std::nullopt;
    if (magnitude > largest_logarithm + 1 && sum.error < modulus(sum.value) / 2) {
        const Real infinity = std::numeric_limits<Real>::infinity();
        const bool real = std::fabs(sum.value.real()) >= std::fabs(sum.value.imag());
        sum.value = real ? Complex(std::copysign(infinity, sum.value.real()), 0)
                         : Complex(0, std::copysign(infinity, sum.value.imag()));
        sum.error = sum.envelope = infinity;
        return true;
    }
    if (reach < vanishing_logarithm) {
        sum.value = sum.error = sum.envelope = 0;
        return true;
    }
    if (reach < std::log(Real(smallest_envelope)) || reach > largest_logarithm + 1) return std::nullopt;
    const Real factor = std::exp(sum.shift);
    sum.value *= factor;
    sum.error *= factor;
    sum.envelope *= factor;
    return false;
}

}  // namespace
}  // namespace complex_bessel

using namespace complex_bessel;

std::optional<BesselEstimate> bessel_estimate_in_double(const BesselFunction& function, std::complex<double> z) {
    if (!std::isfinite(function.order) || !is_finite(z)) return std::nullopt;
    auto sum = bessel_sum(function, z);
    if (!sum) return std::nullopt;
    const auto decided = sum->shift != 0 ? scale_back(*sum) : false;
    if (!decided) return std::nullopt;
    std::complex<double> value(sum->value);
    if (z.imag() == 0 && is_real_on_axis(function, z.real())) value.imag(0);
    // The rounding to double, of both parts.
    const double error = double(sum->error) + double_roundoff * (std::fabs(value.real()) + std::fabs(value.imag()));
    return BesselEstimate{value, error, double(sum->envelope), *decided};
}

std::optional<std::complex<double>> bessel_in_double(const BesselFunction& function, std::complex<double> z) {
    const auto estimate = bessel_estimate_in_double(function, z);
    if (!estimate) return std::nullopt;
    if (estimate->beyond_range) return estimate->value;
    if (!is_finite(estimate->value) || !(estimate->envelope >= smallest_envelope) ||
        !(estimate->envelope < largest_envelope)) {
        return std::nullopt;
    }
    // On the real axis values keep their digits near zeros too, relative to their modulus.
    const double measure = z.imag() == 0 ? std::abs(estimate->value) : estimate->envelope;
    if (!(estimate->error <= accepted_error * double_roundoff * measure)) return std::nullopt;
    return estimate->value;
}

}  // namespace arraxis
