// The Airy functions of a complex argument, through I and K at zeta = (2/3) z^(3/2), held to twice the precision of a
// double.
#include <array>
#include <cmath>
#include <optional>

#include "arith/scalar/real.h"
#include "solvers/special/complex/methods.h"

inline namespace arraxis {
namespace complex_bessel {
namespace {

// a b + c d, to about twice the precision of a double.
Split dot(double a, double b, double c, double d) {
    const Split first = exact_product(a, b), second = exact_product(c, d);
    const Split sum = exact_sum(first.high, second.high);
    return exact_sum(sum.high, sum.low + first.low + second.low);
}

// zeta = (2/3) z^(3/2), to about twice the precision of a double, which it needs: its rounding would be multiplied
// by |zeta| in e^zeta. The root of z is refined by a step of Newton's method.
struct Zeta {
    Complex root;
    std::complex<double> high;
    Complex low;
};

Zeta airy_zeta(std::complex<double> z) {
    const double x = z.real(), y = z.imag();
    const std::complex<double> root = std::sqrt(z);
    const double a = root.real(), b = root.imag();
    // z - root^2, to about twice the precision of a double.
    const Split square_re = dot(a, a, -b, b), square_im = dot(2 * a, b, 0, 0);
    const Split residual_re = exact_sum(x, -square_re.high), residual_im = exact_sum(y, -square_im.high);
    const Complex residual(Real(residual_re.high) + (Real(residual_re.low) - square_re.low),
                           Real(residual_im.high) + (Real(residual_im.low) - square_im.low));
    const Complex correction = residual * reciprocal(Real(2) * Complex(root));
    // z (root + correction), then times 2/3.
    const Split power_re = dot(x, a, -y, b), power_im = dot(x, b, y, a);
    const Complex power_low = Complex(power_re.low, power_im.low) + Complex(z) * correction;
    constexpr double two_thirds = 2.0 / 3;
    const Real two_thirds_low = (Real(2) - 3 * Real(two_thirds)) / 3;
    const Split re = exact_product(two_thirds, power_re.high), im = exact_product(two_thirds, power_im.high);
    const Complex low =
        Complex(re.low, im.low) + two_thirds_low * Complex(power_re.high, power_im.high) + Real(two_thirds) * power_low;
    const Split zeta_re = exact_sum(re.high, double(low.real())), zeta_im = exact_sum(im.high, double(low.imag()));
    const Complex rest = low - Complex(zeta_re.high - re.high, zeta_im.high - im.high);
    return {Complex(root) + correction, {zeta_re.high, zeta_im.high}, rest};
}

// The values at 0 of Ai and -Ai', from mpmath.
constexpr Real airy_ai_0 = 0.355028053887817239260063186004L, airy_ai_prime_0 = 0.258819403792806798405183560189L;
constexpr Real root_3 = 1.73205080756887729352744634151L;

// I and K of order 1/3, or 2/3 for a derivative, at w = +-zeta in the right half-plane.
struct AiryBasis {
    bool right;
    Complex w;
    Modified modified;
};

std::optional<AiryBasis> airy_basis(bool derivative, const Zeta& zeta, bool need_i) {
    const Real nu = derivative ? Real(2) / 3 : Real(1) / 3;
    // The sheet of zeta is that of 1.5 arg z, and z lies in the upper half-plane.
    const bool right = zeta.high.real() >= 0 && zeta.high.imag() >= 0;
    const Complex w = Real(right ? 1 : -1) * (Complex(zeta.high) + zeta.low);
    const auto basis = modified(nu, w, need_i || !right);
    if (!basis) return std::nullopt;
    return AiryBasis{right, w, *basis};
}

// Ai, Ai', Bi and Bi' for Im z >= 0 (DLMF 9.6.1, 9.6.2, 9.6.3 and 9.6.4, with 10.27.2), through zeta = (2/3) z^(3/2)
// on the Riemann surface of K: K(zeta) for Re zeta < 0 is e^(-i pi v) K(w) - i pi I(w) at w = -zeta. The rounding of
// zeta, relative and in units of roundoff, is multiplied by |zeta| in e^zeta.
Sum airy_terms(const BesselFunction& function, Complex z, const Zeta& zeta, const AiryBasis& airy, Real zeta_rounding) {
    const bool derivative = function.order == 1, ai = function.kind == BesselKind::airy_ai;
    const Real nu = derivative ? Real(2) / 3 : Real(1) / 3;
    const bool right = airy.right;
    const Complex w = airy.w;
    const Modified& basis = airy.modified;
    const Complex prefactor = (derivative ? (ai ? -z : z) : zeta.root) / (ai ? pi * root_3 : root_3);
    const Real k_weight = ai ? 1 : root_3 / pi;
    const Real rounding = 5 + zeta_rounding * modulus(w);
    Sum sum;
    if (right) {
        sum.add(k_weight * prefactor, basis.k, -w, rounding);
    } else {
        sum.add(k_weight * half_turns(-nu) * prefactor, basis.k, -w, rounding);
        sum.add(k_weight * Complex(0, -pi) * prefactor, basis.i, w, rounding);
    }
    if (!ai) sum.add(Real(2) * (right ? prefactor : half_turns(nu) * prefactor), basis.i, w, rounding);
    return sum;
}

std::optional<Sum> airy_from_zeta(const BesselFunction& function, Complex z, const Zeta& zeta, Real zeta_rounding) {
    const auto basis = airy_basis(function.order == 1, zeta, function.kind == BesselKind::airy_bi);
    if (!basis) return std::nullopt;
    return airy_terms(function, z, zeta, *basis, zeta_rounding);
}

}  // namespace

std::optional<Sum> airy_sum(const BesselFunction& function, std::complex<double> z) {
    if (z == 0.0) {
        const bool derivative = function.order == 1, ai = function.kind == BesselKind::airy_ai;
        const Real values[2][2] = {{airy_ai_0, -airy_ai_prime_0}, {root_3 * airy_ai_0, root_3 * airy_ai_prime_0}};
        Sum sum;
        sum.add(values[ai ? 0 : 1][derivative ? 1 : 0], {1, 0, 1}, 0, 1);
        return sum;
    }
    return airy_from_zeta(function, Complex(z), airy_zeta(z), 2);
}

std::optional<std::array<Sum, 2>> airy_pair(int derivative, Complex z, Complex zeta, Real zeta_error) {
    const BesselFunction ai{BesselKind::airy_ai, double(derivative), false}, bi{BesselKind::airy_bi, ai.order, false};
    if (z == Real(0)) return std::array{*airy_sum(ai, 0.0), *airy_sum(bi, 0.0)};
    const std::complex<double> high(zeta);
    const Zeta split{root_of(z), high, zeta - Complex(high)};
    const auto basis = airy_basis(derivative == 1, split, true);
    if (!basis) return std::nullopt;
    return std::array{airy_terms(ai, z, split, *basis, zeta_error), airy_terms(bi, z, split, *basis, zeta_error)};
}

}  // namespace complex_bessel
}  // namespace arraxis
