// I and K of a large complex argument by Hankel's expansions, whose remainders are bounded as Olver bounds them
// (DLMF 10.40.10 and 10.17.15).
#include <algorithm>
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

// The least whole number l >= x, or hankel_terms + 1 where that is smaller, found by comparisons, as the conversion
// of a long double to an integer changes the rounding mode, which stalls the processor.
int least_whole_from(Real x) {
    if (!(x <= hankel_terms + 1)) return hankel_terms + 1;
    int l = static_cast<int>(double(x));
    while (l < x) ++l;
    while (l - 1 >= x) --l;
    return l;
}

// The sums of Hankel's expansions of K and, where wanted, A less their first term 1, as far as they shrink below the
// truncation, in the arithmetic of T: its terms, the rounding of their sums (in units of the roundoff of T) and the
// first term left out. Where Olver's bound of what is left out, times bound_factor, would pass the small part of a
// double below, they go on while their terms shrink, until it does not; where the terms stop shrinking first, the
// sums are those that end at the truncation.
template <typename T>
struct HankelTails {
    std::complex<T> k, a;
    T rounding = 0, left_out = 0;
};

template <typename T>
std::optional<HankelTails<T>> hankel_tails(Real nu, Complex w, bool need_a, Real bound_factor) {
    constexpr Real small_remainder = 0x1p-56L;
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
    std::optional<HankelTails<T>> at_truncation;
    T previous = 1, term_error = 4, moduli = 0;
    // The bounds on l below, in whole numbers: l >= nu - 1/2 from first_past_half on, l >= nu from first_past on, and
    // no more than last terms.
    const int first_past_half = least_whole_from(nu - 0.5L), first_past = least_whole_from(nu);
    const Real reach = terms_beyond_order + nu;
    const int above_reach = least_whole_from(reach), last = std::min(above_reach - (above_reach > reach), hankel_terms);
    for (int l = 1;; ++l) {
        if (l > last) return at_truncation;
        const T odd = 2 * l - 1, factor = four_square - odd * odd;
        term = times(term, (factor * eighths[l]) * reciprocal_w);
        const T size = std::fabs(term.real()) + std::fabs(term.imag());
        if (size == 0) return tails;
        if (l >= first_past_half && size < truncation) {
            tails.left_out = 2 * olver_chi(l) * size;
            if (tails.left_out * bound_factor <= small_remainder) return tails;
            if (!at_truncation) at_truncation = tails;
        }
        if (size > previous && l >= first_past) return at_truncation;
        previous = size;
        tails.k += term;
        if (need_a) tails.a += l % 2 ? -term : term;
        moduli += size;
        term_error += four_square == 0 ? 5 : 5 + four_square / std::fabs(factor);
        tails.rounding += term_error * size + moduli;
    }
}

}  // namespace

std::optional<Modified> hankel_expansions(Real nu, Complex w, bool need_i, Complex decay, bool end_at_truncation) {
    // The factors of Olver's bounds need no more than the exponential of a double, which is several times faster.
    const double spread = double(std::fabs(nu * nu - 0.25L) / modulus(w));
    const Real k_factor = std::exp(spread), a_factor = std::exp(spread * std::numbers::pi / 2) * olver_chi(1) * 2;
    const Real bound_factor = end_at_truncation ? 0 : need_i ? a_factor : k_factor;
    // Where the terms after the first are small, they are summed in double precision and added to 1 in extended
    // precision, which is several times faster.
    Complex k_sum, a_sum;
    Real rounding, remainder;
    if (std::fabs(4 * nu * nu - 1) < modulus(w) / 8) {
        const auto tails = hankel_tails<double>(nu, w, need_i, bound_factor);
        if (!tails) return std::nullopt;
        k_sum = Real(1) + Complex(tails->k);
        a_sum = Real(1) + Complex(tails->a);
        rounding = double_roundoff * tails->rounding + 2 * roundoff;
        remainder = tails->left_out;
    } else {
        const auto tails = hankel_tails<Real>(nu, w, need_i, bound_factor);
        if (!tails) return std::nullopt;
        k_sum = Real(1) + tails->k;
        a_sum = Real(1) + tails->a;
        rounding = roundoff * (tails->rounding + 2);
        remainder = tails->left_out;
    }
    const Real k_remainder = remainder * k_factor, a_remainder = remainder * a_factor;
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
