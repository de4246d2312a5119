// I of a complex argument from K: by the continued fraction of I(v + 1) / I(v) and the Wronskian
// I(v) K(v + 1) + I(v + 1) K(v) = 1 / w, or where I oscillates from K(w) and K(-w).
#include <optional>

#include "solvers/special/complex/methods.h"

inline namespace arraxis {
namespace complex_bessel {
namespace {

constexpr int most_iterations = 20000;

// I(v + 1) / I(v) as the continued fraction 1 / (b1 + 1 / (b2 + ...)), b_k = 2 (v + k) / x, summed from the back
// from the depth at which its convergents agree to roundoff.
std::optional<Estimate> ratio_of_i(Real nu, Complex x) {
    const Complex twice_reciprocal = 2.0L * reciprocal(x);
    // The depth needs no precision, and is found in double precision, several times faster.
    using Narrow = std::complex<double>;
    const Narrow narrow_twice_reciprocal(twice_reciprocal);
    const double narrow_nu = double(nu);
    Narrow p0 = 0, p1 = 1, q0 = 1, q1 = (narrow_nu + 1) * narrow_twice_reciprocal;
    int depth = 1;
    // Consecutive convergents p/q differ by 1 / |q_n q_{n+1}|.
    for (; square_modulus(q1) * square_modulus(q1 * p1) < double(256 / (roundoff * roundoff)); ++depth) {
        if (depth > most_iterations) return std::nullopt;
        const Narrow b = (narrow_nu + depth + 1) * narrow_twice_reciprocal;
        const Narrow p2 = b * p1 + p0, q2 = b * q1 + q0;
        p0 = p1;
        p1 = p2;
        q0 = q1;
        q1 = q2;
        if (!std::isfinite(square_modulus(q1) * square_modulus(p1))) return std::nullopt;
    }
    // The error of a ratio passes to the next multiplied by 1 / |sum|^2, whose product over the steps telescopes to
    // that of the ratios of I two orders apart: the bound follows the moduli themselves, as a measure that overstated
    // them by a constant factor would compound it at every step where I oscillates.
    Complex ratio = 0;
    Real ratio_error = 0;
    for (int k = depth + 4; k >= 1; --k) {
        const Complex b = (nu + k) * twice_reciprocal;
        const Complex sum = b + ratio;
        const Real sum_error = 4 * roundoff * size(b) + ratio_error + roundoff * size(sum);
        ratio = reciprocal(sum);
        ratio_error = sum_error / square_modulus(sum) + 3 * roundoff * size(ratio);
    }
    const Real relative = ratio_error / modulus(ratio);
    return with_relative_error(ratio, relative / roundoff + 1);
}

}  // namespace

// The scaled I from the continued fraction and the Wronskian, given the scaled K(v) and K(v + 1).
std::optional<Estimate> i_by_wronskian(Real nu, Complex w, const KPair& k, Real oscillating) {
    const auto ratio = ratio_of_i(nu, w);
    if (!ratio) return std::nullopt;
    const Complex product = ratio->value * k.low.value;
    const Complex denominator = k.high.value + product;
    const Real denominator_error = k.high.error + modulus(ratio->value) * k.low.error +
                                   ratio->error * modulus(k.low.value) +
                                   roundoff * (3 * modulus(product) + modulus(denominator));
    const Complex i = reciprocal(w * denominator);
    return Estimate{i, modulus(i) * (denominator_error / modulus(denominator) + 5 * roundoff),
                    modulus(i) + oscillating};
}

// The scaled I as the sum of the two K of DLMF 10.34.2: I(w) = -+(i / pi) K(-w) +- (i / pi) e^(+-i pi v) K(w), the
// upper signs for Im w >= 0. Where I oscillates its continued fraction can lose what this keeps.
std::optional<Estimate> i_by_connection(Real nu, Complex w, const Estimate& k, Complex decay) {
    const auto opposite = k_of_order(nu, -w, false);
    if (!opposite) return std::nullopt;
    const Real side = w.imag() < 0 ? -1 : 1;
    const Complex twin = decay * decay / pi * k.value;
    const Complex phase = half_turns(side * nu) * Complex(0, side);
    const Complex dominant = Complex(0, -side / pi) * opposite->low.value;
    const Complex i = dominant + phase * twin;
    const Real error = (opposite->low.error + std::exp(-2 * w.real()) * k.error) / pi +
                       roundoff * (6 * modulus(dominant) + 10 * modulus(twin) + modulus(i));
    return Estimate{i, error, modulus(i) + modulus(twin)};
}

}  // namespace complex_bessel
}  // namespace arraxis
