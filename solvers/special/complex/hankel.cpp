// I and K of a large complex argument by Hankel's expansions, whose remainders are bounded as Olver bounds them
// (DLMF 10.40.10 and 10.17.15).
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "solvers/special/complex/methods.h"

inline namespace arraxis {
namespace complex_bessel {
namespace {

// Hankel's expansions are tried from this modulus on, with at most this many terms.
constexpr int hankel_terms = 1100;

// Past the order the terms shrink by a factor of about l / (2 |w|) at the l-th, more slowly as l grows: a sum that
// needs more than this many of them is dearer than the other methods.
constexpr int terms_beyond_order = 80;

// Chi(l) of Olver's bounds, bounded above.
Real olver_chi(int l) { return std::sqrt(pi * (0.5L * l + 0.5L)); }

// The sums of Hankel's expansions of K and A less their first term 1, as far as they shrink below the truncation, in
// the arithmetic of T: its terms, the rounding of their sums (in units of the roundoff of T) and the first term left
// out.
template <typename T>
struct HankelTails {
    std::complex<T> k, a;
    T rounding = 0, left_out = 0;
};

template <typename T>
std::optional<HankelTails<T>> hankel_tails(Real nu, Complex w) {
    // 1 / (8 l), which the terms take often enough for a table to pay.
    static constexpr auto eighths = [] {
        std::array<T, hankel_terms + 1> table{};
        for (int l = 1; l <= hankel_terms; ++l) table[l] = T(1) / (8 * l);
        return table;
    }();
    using Number = std::complex<T>;
    const T four_square = 4 * T(nu) * T(nu);
    const Number reciprocal_w(reciprocal(w));
    Number term = 1;
    HankelTails<T> tails;
    T previous = 1, term_error = 4, moduli = 0;
    for (int l = 1;; ++l) {
        if (l > hankel_terms || l > terms_beyond_order + nu) return std::nullopt;
        const T odd = 2 * l - 1, factor = four_square - odd * odd;
        term *= (factor * eighths[l]) * reciprocal_w;
        const T size = std::fabs(term.real()) + std::fabs(term.imag());
        if (size == 0) return tails;
        if (l >= nu - 0.5L && size < truncation) {
            tails.left_out = 2 * olver_chi(l) * size;
            return tails;
        }
        if (size > previous && l >= nu) return std::nullopt;
        previous = size;
        tails.k += term;
        tails.a += l % 2 ? -term : term;
        moduli += size;
        term_error += four_square == 0 ? 5 : 5 + four_square / std::fabs(factor);
        tails.rounding += term_error * size + moduli;
    }
}

}  // namespace

std::optional<Modified> hankel_expansions(Real nu, Complex w, bool need_i, Complex decay) {
    // Where the terms after the first are small, they are summed in double precision and added to 1 in extended
    // precision, which is several times faster.
    Complex k_sum, a_sum;
    Real rounding, remainder;
    if (std::fabs(4 * nu * nu - 1) < modulus(w) / 8) {
        const auto tails = hankel_tails<double>(nu, w);
        if (!tails) return std::nullopt;
        k_sum = Real(1) + Complex(tails->k);
        a_sum = Real(1) + Complex(tails->a);
        rounding = double_roundoff * tails->rounding + 2 * roundoff;
        remainder = tails->left_out;
    } else {
        const auto tails = hankel_tails<Real>(nu, w);
        if (!tails) return std::nullopt;
        k_sum = Real(1) + tails->k;
        a_sum = Real(1) + tails->a;
        rounding = roundoff * (tails->rounding + 2);
        remainder = tails->left_out;
    }
    // The factors of Olver's bounds need no more than the exponential of a double, which is several times faster.
    const double spread = double(std::fabs(nu * nu - 0.25L) / modulus(w));
    const Real k_remainder = remainder * std::exp(spread);
    const Real a_remainder = remainder * std::exp(spread * std::numbers::pi / 2) * olver_chi(1) * 2;
    const Complex root = root_of(pi / 2 * reciprocal(w));
    const Complex k = root * k_sum;
    Modified result;
    result.decay = decay;
    result.k = {k, modulus(root) * (k_remainder + rounding + 6 * roundoff * modulus(k_sum)), modulus(k)};
    if (!need_i) return result;
    // I = A + (i / pi) e^(i pi v) K in the upper half-plane, and its conjugate in the lower.
    const Complex a = root / pi * a_sum;
    const Complex twin = decay * decay / pi * result.k.value;
    const Real side = w.imag() < 0 ? -1 : 1;
    const Complex phase = half_turns(side * nu) * Complex(0, side);
    const Complex i = a + phase * twin;
    const Real error = modulus(root) / pi * (a_remainder + rounding + 6 * roundoff * modulus(a_sum)) +
                       modulus(twin) * 10 * roundoff + std::exp(-2 * w.real()) / pi * result.k.error +
                       roundoff * modulus(i);
    result.i = {i, error, modulus(i) + (modulus(w) > nu ? modulus(twin) : 0)};
    return result;
}

}  // namespace complex_bessel
}  // namespace arraxis
