// K of a complex argument by Temme's series for moderate moduli and Steed's form of Temme's continued fraction beyond
// (Temme, J. Comput. Phys. 19, 1975), at an order of modulus 1/2 at most and then by the forward recurrence, which is
// stable for K.
#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "solvers/special/complex/methods.h"

inline namespace arraxis {
namespace complex_bessel {
namespace {

// Temme's series gives K up to this modulus, Steed's continued fraction beyond it, or the series up to the wider
// radius where its bound is good enough.
constexpr Real temme_radius = 2, wider_temme_radius = 5.5L;

// A bound of K (relative) that leaves the rest of the route, and the final rounding, within the accepted error.
constexpr Real good_k_error = 2.5L * 0x1p-53L;

// The Taylor coefficients of 1 / Gamma(1 + x) at 0, from mpmath, to the precision of long double.
constexpr Real reciprocal_gamma_taylor[] = {
    1.0L,
    5.77215664901532860607e-1L,
    -6.55878071520253881077e-1L,
    -4.2002635034095235529e-2L,
    1.66538611382291489502e-1L,
    -4.21977345555443367482e-2L,
    -9.62197152787697356211e-3L,
    7.2189432466630995424e-3L,
    -1.16516759185906511211e-3L,
    -2.15241674114950972816e-4L,
    1.28050282388116186153e-4L,
    -2.01348547807882386557e-5L,
    -1.25049348214267065735e-6L,
    1.13302723198169588237e-6L,
    -2.05633841697760710345e-7L,
    6.11609510448141581786e-9L,
    5.00200764446922293006e-9L,
    -1.18127457048702014459e-9L,
    1.04342671169110051049e-10L,
    7.78226343990507125405e-12L,
    -3.69680561864220570819e-12L,
    5.10037028745447597902e-13L,
    -2.05832605356650678322e-14L,
    -5.34812253942301798237e-15L,
    1.22677862823826079016e-15L,
    -1.18125930169745876951e-16L,
    1.18669225475160033258e-18L,
    1.41238065531803178156e-18L,
    -2.29874568443537020659e-19L,
};

// Temme's Gamma_1(mu) = (1 / Gamma(1 - mu) - 1 / Gamma(1 + mu)) / (2 mu) and
// Gamma_2(mu) = (1 / Gamma(1 - mu) + 1 / Gamma(1 + mu)) / 2, for |mu| <= 1/2.
std::pair<Real, Real> temme_gammas(Real mu) {
    const Real square = mu * mu;
    Real odd = 0, even = 0;
    for (int k = std::size(reciprocal_gamma_taylor) - 1; k >= 0; --k) {
        (k % 2 ? odd : even) = (k % 2 ? odd : even) * square + reciprocal_gamma_taylor[k];
    }
    return {-odd, even};
}

// sinh(s) / s.
Complex sinh_ratio(Complex s) {
    if (modulus(s) > 0.5L) return (std::exp(s) - std::exp(-s)) / (2.0L * s);
    const Complex square = s * s;
    Complex term = 1, sum = 1;
    for (int k = 1; modulus(term) > roundoff / 4; ++k) {
        term *= square / Real((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

// K(mu) and K(mu + 1) for |mu| <= 1/2 and moderate |x|: Temme's series (Numerical Recipes' arrangement, 6.7).
KPair temme_k(Real mu, Complex x) {
    const auto [gamma_1, gamma_2] = temme_gammas(mu);
    const Real plus = gamma_2 - mu * gamma_1, minus = gamma_2 + mu * gamma_1;  // 1 / Gamma(1 +- mu)
    const Complex log_half = std::log(0.5L * x);
    const Complex sigma = -mu * log_half;
    const Complex power = std::exp(sigma);  // (x / 2)^-mu
    const Real factor = mu == 0 ? 1 : pi * mu / half_turns(mu).imag();
    const Complex first = gamma_1 * 0.5L * (power + reciprocal(power));
    const Complex second = -gamma_2 * log_half * sinh_ratio(sigma);
    Complex f = factor * (first + second);
    const Real f_error = 6 * roundoff * factor * (modulus(first) + modulus(second));
    Complex p = 0.5L * power / plus, q = 0.5L * reciprocal(power) / minus;
    Complex c = 1;
    const Complex quarter_square = 0.25L * x * x;
    Complex sum = f, sum_1 = p;
    Real error = f_error + 4 * roundoff * modulus(f), error_1 = 4 * roundoff * modulus(p);
    Real sensitivity = 1;  // of f_k to f_0, in modulus
    for (int n = 1; n < 200; ++n) {
        const Real k = n;
        f = (k * f + p + q) / (k * k - mu * mu);
        c *= quarter_square / Real(k);
        p /= k - mu;
        q /= k + mu;
        sensitivity *= k / (k * k - mu * mu);
        const Complex term = c * f, term_1 = c * (p - k * f);
        sum += term;
        sum_1 += term_1;
        error += (6 + k) * roundoff * size(term) + f_error * sensitivity * size(c);
        error_1 += (6 + 2 * k) * roundoff * size(term_1) + f_error * sensitivity * k * size(c);
        if (is_below(term, roundoff / 4, sum) && is_below(term_1, roundoff / 4, sum_1)) break;
    }
    const Complex scale = exponential(x), high_scale = 2.0L * scale * reciprocal(x);
    const Estimate low{sum * scale, modulus(scale) * (error + 4 * roundoff * modulus(sum))};
    const Estimate high{sum_1 * high_scale, modulus(high_scale) * (error_1 + 6 * roundoff * modulus(sum_1))};
    return {{low.value, low.error, modulus(low.value)}, {high.value, high.error, modulus(high.value)}};
}

// K(mu) and K(mu + 1) for |mu| <= 1/2 and |x| > 2: Steed's evaluation of Temme's continued fraction and of the sum
// that normalises it (Numerical Recipes, 6.7).
// The real coefficients of Steed's recurrences, which depend on mu alone.
template <typename T>
struct SteedCoefficients {
    static constexpr int kept = 400;
    Real mu = std::numeric_limits<Real>::quiet_NaN();
    std::array<T, kept> a, reciprocal_a, c;

    void prepare(Real new_mu) {
        mu = new_mu;
        const Real a1 = 0.25L - mu * mu;
        Real a_i = -a1, c_i = a1;
        for (int i = 1; i < kept; ++i) {
            a_i -= 2 * i;
            c_i = -a_i * c_i / (i + 1);
            a[i] = T(a_i);
            reciprocal_a[i] = T(1 / a_i);
            c[i] = T(c_i);
        }
    }
};

// A thread keeps the coefficients of the last two mu, as the Airy functions and their derivatives, of orders 1/3 and
// 2/3, take 1/3 and -1/3 in turn.
template <typename T>
const SteedCoefficients<T>& steed_coefficients(Real mu) {
    thread_local std::array<SteedCoefficients<T>, 2> tables;
    thread_local int last = 0;
    if (tables[last].mu != mu) {
        last = 1 - last;
        if (tables[last].mu != mu) tables[last].prepare(mu);
    }
    return tables[last];
}

// Two numbers of the loop below, with two quotients and two square roots for the price of one each: the SSE2
// registers of double hold two numbers, and its dividing unit, which the loop keeps busy, takes both in one step.
template <typename T>
struct Two {
    T first, second;
};

template <typename T>
Two<T> quotients(Two<T> top, Two<T> bottom) {
    if constexpr (std::is_same_v<T, double>) {
        const __m128d q = _mm_div_pd(_mm_set_pd(top.second, top.first), _mm_set_pd(bottom.second, bottom.first));
        return {_mm_cvtsd_f64(q), _mm_cvtsd_f64(_mm_unpackhi_pd(q, q))};
    } else {
        return {top.first / bottom.first, top.second / bottom.second};
    }
}

template <typename T>
Two<T> square_roots(Two<T> x) {
    if constexpr (std::is_same_v<T, double>) {
        const __m128d r = _mm_sqrt_pd(_mm_set_pd(x.second, x.first));
        return {_mm_cvtsd_f64(r), _mm_cvtsd_f64(_mm_unpackhi_pd(r, r))};
    } else {
        return {std::sqrt(x.first), std::sqrt(x.second)};
    }
}

// reciprocal(z), to the same bits, with its two divisions in one.
template <typename T>
std::complex<T> reciprocal_in_pairs(std::complex<T> z) {
    const T norm = square_modulus(z);
    if (!(norm > T(1e-300) && norm < T(1e300))) return reciprocal(z);
    const auto [re, im] = quotients<T>({z.real(), -z.imag()}, {norm, norm});
    return {re, im};
}

// The rounding error of the sum of a and b, each part exact (Neumaier's form of Kahan's summation).
template <typename T>
std::complex<T> compensation_of(std::complex<T> a, std::complex<T> b, std::complex<T> sum) {
    const auto part = [](T x, T y, T s) { return std::fabs(x) >= std::fabs(y) ? (x - s) + y : (y - s) + x; };
    return {part(a.real(), b.real(), sum.real()), part(a.imag(), b.imag(), sum.imag())};
}

// The loop in the arithmetic of T, whose roundoff is unit: s less 1 and h, and the bounds of their rounding in units
// of unit, with the tail they leave as a relative bound.
template <typename T>
struct SteedSums {
    std::complex<T> s_tail, h;
    T s_error, h_error;
    Real tail;
};

template <typename T>
std::optional<SteedSums<T>> steed_sums(Real mu, Complex wide_x) {
    using Number = std::complex<T>;
    const SteedCoefficients<T>& coefficients = steed_coefficients<T>(mu);
    const Number x(wide_x);
    const T a1 = T(0.25L - mu * mu), one = 1, tolerance = T(truncation);
    Number b = T(2) * (one + x);
    Number d = reciprocal(b), h = d, delta_h = d;
    Number q1 = 0, q2 = 1, q = a1;
    Number s_tail = q * delta_h;
    // A running bound of the rounding: relative errors of q1, q2, d and delta_h, absolute ones of q, s and h. The
    // recurrence of q may lose what its terms cancel, which the bound follows.
    T q1_error = 0, q2_error = 0, q_error = 0, d_error = 3, delta_h_error = 3;
    T s_error = 3 * size(s_tail), h_error = 3 * size(h);
    Number s_compensation = 0;
    T last_s = 1, before_last_s = 1, last_h = 1, before_last_h = 1;
    for (int i = 1;; ++i) {
        if (i >= SteedCoefficients<T>::kept) return std::nullopt;
        const T a = coefficients.a[i];
        const Number product = times(b, q2), difference = q1 - product;
        const Number q_next = difference * coefficients.reciprocal_a[i];
        b += T(2);
        const Number scaled_d = a * d, denominator = b + scaled_d;
        d = reciprocal_in_pairs(denominator);
        const Number bd = times(b, d), shrink = bd - one;
        // The ratios of moduli that the bounds follow, two at a time; |scaled_d| / |denominator| comes from the new d,
        // which misses 1 / |denominator| by a few roundings only.
        const auto [over_difference, square_h_ratio] =
            quotients<T>({one, square_modulus(bd)}, {square_modulus(difference), square_modulus(shrink)});
        const auto [q1_ratio, product_ratio] =
            square_roots<T>({square_modulus(q1) * over_difference, square_modulus(product) * over_difference});
        const auto [d_ratio, h_ratio] = square_roots<T>({square_modulus(scaled_d) * square_modulus(d), square_h_ratio});
        const T q_next_error = q1_ratio * q1_error + product_ratio * (q2_error + 3) + 4;
        q1 = q2;
        q1_error = q2_error;
        q2 = q_next;
        q2_error = q_next_error;
        const Number added = coefficients.c[i] * q_next;
        q += added;
        q_error += size(added) * (q_next_error + 3) + size(q);
        d_error = d_ratio * (d_error + 2) + 5;
        delta_h_error += h_ratio * (d_error + 3) + 4;
        delta_h = times(shrink, delta_h);
        h += delta_h;
        h_error += size(delta_h) * delta_h_error + size(h);
        const Number delta_s = times(q, delta_h);
        // Neumaier's summation, whose rounding is of the order of roundoff squared.
        const Number sum = s_tail + delta_s;
        s_compensation += compensation_of(s_tail, delta_s, sum);
        s_tail = sum;
        s_error += q_error * size(delta_h) + size(delta_s) * (delta_h_error + 3);
        before_last_s = last_s;
        last_s = size(delta_s);
        before_last_h = last_h;
        last_h = size(delta_h);
        if (last_s < tolerance * size(one + s_tail) && is_below(delta_h, tolerance, h)) break;
    }
    // The terms left out shrink about geometrically; twice the sum of that series bounds them.
    const Real shrinking = std::max(Real(last_s) / before_last_s, Real(last_h) / before_last_h);
    if (!(shrinking < 0.95L)) return std::nullopt;
    const Real tail = 2 * shrinking / (1 - shrinking) *
                      std::max(Real(last_s) / modulus(Real(1) + Complex(s_tail)), Real(last_h) / modulus(Complex(h)));
    return SteedSums<T>{s_tail + s_compensation, h, s_error + 2 * size(s_tail), h_error, tail};
}

// K(mu) and K(mu + 1) for |mu| <= 1/2 and |x| > 2: Steed's evaluation of Temme's continued fraction and of the sum
// s that normalises it (Numerical Recipes, 6.7). As s is 1 and terms that the bound shows small, they are summed in
// double precision where that bound allows, or else in extended precision, and added to 1 in extended precision.
template <typename T>
std::optional<KPair> steed_k(Real mu, Complex x, Real unit) {
    const auto sums = steed_sums<T>(mu, x);
    if (!sums) return std::nullopt;
    const Complex s = Real(1) + Complex(sums->s_tail), h = (0.25L - mu * mu) * Complex(sums->h);
    const Real h_relative = unit * sums->h_error / modulus(Complex(sums->h)) / roundoff;
    const Complex low = root_of(pi / 2 * reciprocal(x)) * reciprocal(s);
    const Real low_error = 6 + (unit * sums->s_error / modulus(s) + sums->tail) / roundoff;
    const Complex factor = mu + x + 0.5L - h;
    const Real factor_error =
        (4 * (std::fabs(mu + 0.5L) + modulus(x) + modulus(h)) + (sums->tail / roundoff + h_relative) * modulus(h)) /
        modulus(factor);
    const Complex high = low * factor * reciprocal(x);
    // A bound that the recurrence of q has driven out of range says nothing.
    if (!std::isfinite(low_error + factor_error)) return std::nullopt;
    return KPair{with_relative_error(low, low_error), with_relative_error(high, low_error + factor_error + 6)};
}

// K(mu) and K(mu + 1) for |mu| <= 1/2; the bound of K(mu + 1) matters only where it is needed.
std::optional<KPair> k_near_order_0(Real mu, Complex x, bool need_high, bool precise) {
    if (std::fabs(mu) == 0.5L) {
        const Complex half = root_of(pi / 2 * reciprocal(x));  // K(1/2), exactly
        const Estimate low = with_relative_error(half, 5);
        return mu < 0 ? KPair{low, low} : KPair{low, with_relative_error(half * (1.0L + reciprocal(x)), 9)};
    }
    // Temme's series loses to cancellation on the real axis as |x| grows, and Steed's continued fraction to its
    // recurrence near the imaginary axis as |x| shrinks. The cheaper ways are tried first: the first whose bound is
    // good enough serves, or else the one with the least bound.
    const Real radius = modulus(x);
    if (radius <= temme_radius) return temme_k(mu, x);
    std::optional<KPair> best;
    const auto serves = [&](const std::optional<KPair>& k) {
        if (!k || !std::isfinite(k->low.error + k->high.error)) return false;
        if (!best || k->low.error / k->low.envelope < best->low.error / best->low.envelope) best = k;
        return k->low.error < good_k_error * k->low.envelope &&
               (!need_high || k->high.error < good_k_error * k->high.envelope);
    };
    if (radius <= wider_temme_radius && serves(temme_k(mu, x))) return best;
    if (!precise && serves(steed_k<double>(mu, x, double_roundoff))) return best;
    serves(steed_k<Real>(mu, x, roundoff));
    return best;
}

// K(mu + n) and K(mu + n + 1) from K(mu) and K(mu + 1), by the forward recurrence K(j + 1) = K(j - 1) + c_j K(j).
// Its errors are bounded twice, and the lesser bound kept. First in absolute terms, each step adding the moduli of what
// it adds, which is sharp where the terms have one phase but grows like K at |x| where they turn, as for large |Im x|
// below the order. Then relative to the computed values: with u_j the relative error of K(j) and d_j = u_j - u_(j-1),
// the recurrence gives d_(j+1) = -(K(j - 1) / K(j + 1)) d_j + e_j / K(j + 1) to first order, e_j the rounding of the
// step, so that the errors die out where K grows and add up no faster than the steps where it turns.
std::optional<KPair> raise_order(KPair k, Real mu, int n, Complex x) {
    const Complex twice_reciprocal = 2.0L * reciprocal(x);
    Real before = modulus(k.low.value), last = modulus(k.high.value);
    Real low_relative = k.low.error / before, high_relative = k.high.error / last;
    Real difference = low_relative + high_relative;
    for (int j = 1; j <= n; ++j) {
        const Complex product = ((mu + j) * twice_reciprocal) * k.high.value;
        const Complex next = k.low.value + product;
        if (!std::isfinite(next.real()) || !std::isfinite(next.imag())) return std::nullopt;
        const Real next_modulus = modulus(next), rounding = roundoff * (next_modulus + 5 * modulus(product));
        const Real error = k.low.error + modulus(product) / k.high.envelope * k.high.error + rounding;
        difference = (before * difference + rounding) / next_modulus;
        low_relative = high_relative;
        high_relative += difference;
        before = last;
        last = next_modulus;
        k.low = k.high;
        k.high = {next, error, next_modulus};
    }
    if (!(before > 0 && last > 0)) return std::nullopt;
    k.low.error = std::min(k.low.error, low_relative * before);
    k.high.error = std::min(k.high.error, high_relative * last);
    return k;
}

}  // namespace

// The scaled K of order v at x, from an order of modulus 1/2 at most.
std::optional<KPair> k_of_order(Real nu, Complex x, bool need_high, bool precise) {
    const Real n = std::round(nu), mu = nu - n;
    const auto k = k_near_order_0(mu, x, need_high || n > 0, precise);
    return k ? raise_order(*k, mu, static_cast<int>(n), x) : std::nullopt;
}

}  // namespace complex_bessel
}  // namespace arraxis
