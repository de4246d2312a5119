// The methods of the complex Bessel route: each gives scaled I and K of nonnegative order at a point of the right
// half-plane, with the bounds of their errors, or nothing where it cannot vouch for them.
#pragma once

#include <array>
#include <optional>

#include "solvers/special/bessel_value.h"
#include "solvers/special/complex/extended.h"

inline namespace arraxis {
namespace complex_bessel {

// e^(exponent + added - shift), to the precision of long double, where exponent and added may each be large, and
// shift is the rounded real part of their sum, or far above it.
Complex exponential(const Twofold<Complex>& exponent, Complex added, Real shift);

// K at two neighbouring orders, scaled by e^x.
struct KPair {
    Estimate low, high;
};

// The scaled I and K of order v >= 0 at a point w of the right half-plane: I(v, w) e^-w and K(v, w) e^w.
// With them e^-w, which the connection formulas want too.
struct Modified {
    Estimate i, k;
    Complex decay;
    // After Debye's expansions I is instead i e^exponent and K is k e^-exponent, for v eta held to about twice the
    // precision of long double.
    std::optional<Twofold<Complex>> exponent;
};

// The scaled K of order v at x, from an order of modulus 1/2 at most.
std::optional<KPair> k_of_order(Real nu, Complex x, bool need_high, bool precise = false);

// The scaled I from the continued fraction and the Wronskian, given the scaled K(v) and K(v + 1).
std::optional<Estimate> i_by_wronskian(Real nu, Complex w, const KPair& k, Real oscillating);

// The scaled I as the sum of the two K of DLMF 10.34.2: I(w) = -+(i / pi) K(-w) +- (i / pi) e^(+-i pi v) K(w), the
// upper signs for Im w >= 0. Where I oscillates its continued fraction can lose what this keeps.
std::optional<Estimate> i_by_connection(Real nu, Complex w, const Estimate& k, Complex decay);

// Hankel's expansions of I and K for large |w|, with their remainders bounded as Olver bounds them; where Olver's
// factors are large, the sums go on past the truncation, unless they are to end there.
std::optional<Modified> hankel_expansions(Real nu, Complex w, bool need_i, Complex decay,
                                          bool end_at_truncation = false);

// Debye's expansions of I and K, for large orders away from the turning points w = +-i v.
std::optional<Modified> debye_expansions(Real nu, Complex w);

// J and Y of large order at z near the order, in the upper half-plane, by Olver's expansions in Airy functions; the
// envelopes are left to the caller.
struct TurningPoint {
    Estimate j, y;
};
std::optional<TurningPoint> turning_point(Real nu, Complex z);

// Whether w lies where those expansions serve I and K at w, or J and Y at i w, or near it.
bool in_turning_region(Real nu, Complex w);

// The best of the methods at w.
std::optional<Modified> modified(Real nu, Complex w, bool need_i);

// Ai, Ai', Bi and Bi' for Im z >= 0 (DLMF 9.6.1, 9.6.2, 9.6.3 and 9.6.4, with 10.27.2), through zeta = (2/3) z^(3/2)
// on the Riemann surface of K: K(zeta) for Re zeta < 0 is e^(-i pi v) K(w) - i pi I(w) at w = -zeta.
std::optional<Sum> airy_sum(const BesselFunction& function, std::complex<double> z);

// Ai and Bi, or Ai' and Bi' for a derivative of 1, at a point of long double in the upper half-plane, given
// zeta = (2/3) z^(3/2) and its relative error in units of roundoff.
std::optional<std::array<Sum, 2>> airy_pair(int derivative, Complex z, Complex zeta, Real zeta_error);

}  // namespace complex_bessel
}  // namespace arraxis
