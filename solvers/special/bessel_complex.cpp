// Bessel and Airy functions of a complex argument in double precision.
//
// Every function is a sum of a few terms, each a phase times an exponential times the scaled modified function I or K
// of nonnegative order at a point w of the right half-plane (the connection formulas of DLMF 10.27, 10.34 and 9.6;
// the Airy functions through zeta = (2/3) z^(3/2), held to twice the precision of a double). K comes from Temme's
// series for |w| <= 2 and from Steed's form of Temme's continued fraction beyond (Temme, J. Comput. Phys. 19, 1975),
// at an order of modulus 1/2 at most and then by the forward recurrence, which is stable for K; I comes from the
// continued fraction of I(v + 1) / I(v), evaluated from the back, and the Wronskian I(v) K(v + 1) + I(v + 1) K(v) =
// 1 / w, or where I oscillates from K(w) and K(-w). For large |w| both come from Hankel's expansions, whose remainders
// are bounded as Olver bounds them (DLMF 10.40.10 and 10.17.15).
//
// The steps run in extended precision, and every computed number carries a first-order bound of its error: the value
// is given only where that bound and the final rounding are within 4 units of roundoff of a double of the function's
// envelope, the sum of the moduli of its terms, where I counts as |I| + |K| / pi once |w| exceeds the order, beyond
// which I oscillates along the imaginary axis.
#include "solvers/special/bessel_complex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "arith/scalar/complex_value.h"
#include "arith/scalar/real.h"

inline namespace arraxis {
namespace {

using Real = long double;
using Complex = std::complex<Real>;

// The unit roundoff of the arithmetic, whose 11 bits beyond those of a double keep the roundings of the steps below
// the rounding of the result.
constexpr Real roundoff = 0x1p-64L;
constexpr double double_roundoff = 0x1p-53;
constexpr Real pi = std::numbers::pi_v<Real>;

// A value is given where its error bound is within this many units of roundoff of a double of its envelope.
constexpr double accepted_error = 4;

// Temme's series gives K up to this modulus, Steed's continued fraction beyond it, or the series up to the wider
// radius where its bound is good enough.
constexpr Real temme_radius = 2, wider_temme_radius = 5.5L;

// A bound of K (relative) that leaves the rest of the route, and the final rounding, within the accepted error.
constexpr Real good_k_error = 2.5L * 0x1p-53L;

// Hankel's expansions are tried from this modulus on, with at most this many terms.
constexpr Real hankel_radius = 20;
constexpr int hankel_terms = 1100;

constexpr int most_iterations = 20000;

// The series and continued fractions stop at terms below this, relative to the sum; what they leave is bounded and
// counted in the error.
constexpr Real truncation = 0x1p-62L;

// The recurrences take a step for each unit of the order.
constexpr double largest_order = 1000;

// Envelopes below this are too near the subnormal numbers for the bounds to hold.
constexpr double smallest_envelope = 1e-290, largest_envelope = 1e300;

// Relative error bounds of the elementary steps, in units of roundoff.
constexpr Real product_error = 3;      // complex times complex, with the rounding of the factors
constexpr Real exponential_error = 4;  // exponential, of a complex number
constexpr Real phase_error = 3;        // half_turns

// A computed number, a bound of its absolute error, and its envelope.
struct Estimate {
    Complex value;
    Real error = 0;
    Real envelope = 0;
};

// |z|, without the care for overflow of std::abs, which the range of long double makes needless for the moduli here.
Real modulus(Complex z) { return std::sqrt(z.real() * z.real() + z.imag() * z.imag()); }

// Cheaper measures for the loops: the square of |z|, and |Re z| + |Im z|, which lies between |z| and 1.5 |z|.
template <typename T>
T square_modulus(std::complex<T> z) {
    return z.real() * z.real() + z.imag() * z.imag();
}
template <typename T>
T size(std::complex<T> z) {
    return std::fabs(z.real()) + std::fabs(z.imag());
}

// Whether |a| < tolerance |b|.
template <typename T>
bool is_below(std::complex<T> a, T tolerance, std::complex<T> b) {
    return square_modulus(a) < tolerance * tolerance * square_modulus(b);
}

// The principal square root, from two real roots (Kahan's arrangement, without its care for the extremes, which the
// range of long double makes needless), cheaper than the general complex one.
Complex root_of(Complex z) {
    const Real x = z.real(), y = z.imag();
    if (x == 0 && y == 0) return 0;
    const Real t = std::sqrt((std::fabs(x) + modulus(z)) / 2);
    if (x >= 0) return {t, y / (2 * t)};
    return {std::fabs(y) / (2 * t), std::copysign(t, y)};
}

// 1 / z, without the care for overflow of the general division, which the moduli here never need.
template <typename T>
std::complex<T> reciprocal(std::complex<T> z) {
    const T norm = z.real() * z.real() + z.imag() * z.imag();
    if (!(norm > T(1e-300) && norm < T(1e300))) return T(1) / z;
    return {z.real() / norm, -z.imag() / norm};
}

// The Taylor coefficients of sin and cos, (-1)^k / (2k + 1)! and (-1)^k / (2k)!.
constexpr auto sine_taylor = [] {
    std::array<Real, 11> c{};
    Real term = 1;
    for (int k = 0; k < 11; ++k) {
        c[k] = term;
        term /= -Real((2 * k + 2) * (2 * k + 3));
    }
    return c;
}();
constexpr auto cosine_taylor = [] {
    std::array<Real, 12> c{};
    Real term = 1;
    for (int k = 0; k < 12; ++k) {
        c[k] = term;
        term /= -Real((2 * k + 1) * (2 * k + 2));
    }
    return c;
}();

// sin r and cos r for |r| <= pi/4, by their Taylor series, whose terms left out are below the roundoff: several times
// faster than the general sine and cosine of long double.
void sine_and_cosine(Real r, Real& sine, Real& cosine) {
    const Real square = r * r;
    Real s = 0, c = 0;
    for (int k = sine_taylor.size() - 1; k >= 0; --k) s = s * square + sine_taylor[k];
    for (int k = cosine_taylor.size() - 1; k >= 0; --k) c = c * square + cosine_taylor[k];
    sine = r * s;
    cosine = c;
}

// e^(i pi x), exact where x is a multiple of 1/2.
Complex half_turns(Real x) {
    const Real r = std::remainder(x, Real(2));
    const Real quarters = r > 0.75L ? 2 : r > 0.25L ? 1 : r >= -0.25L ? 0 : r >= -0.75L ? -1 : -2;
    const Real t = r - 0.5L * quarters;
    Real s = 0, c = 1;
    if (t != 0) sine_and_cosine(pi * t, s, c);
    switch (static_cast<int>(quarters) & 3) {
        case 0: return {c, s};
        case 1: return {-s, c};
        case 2: return {-c, -s};
        default: return {s, -c};
    }
}

// e^z. Im z is reduced by pi/2 in three parts, of which whole multiples below 2^31 are exact (Cody and Waite), as the
// general sine of long double reduces slowly.
Complex exponential(Complex z) {
    const Real y = z.imag();
    if (!(std::fabs(y) < 0x1p30L)) return std::exp(z);
    constexpr Real part_1 = 0x1.921fb544p+0L, part_2 = 0x1.0b4611ap-34L, part_3 = 8.33374291852087832829586446853e-20L;
    const Real scaled = y * (2 / pi);
    const Real quarters = static_cast<Real>(static_cast<long long>(scaled + (scaled < 0 ? -0.5L : 0.5L)));
    const Real r = ((y - quarters * part_1) - quarters * part_2) - quarters * part_3;
    Real sine, cosine;
    sine_and_cosine(r, sine, cosine);
    const Real magnitude = z.real() == 0 ? 1 : std::exp(z.real()), s = magnitude * sine, c = magnitude * cosine;
    switch (static_cast<long long>(quarters) & 3) {
        case 0: return {c, s};
        case 1: return {-s, c};
        case 2: return {-c, -s};
        default: return {s, -c};
    }
}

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

Estimate with_relative_error(Complex value, Real error) {
    return {value, error * roundoff * modulus(value), modulus(value)};
}

// K at two neighbouring orders, scaled by e^x.
struct KPair {
    Estimate low, high;
};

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
// The real coefficients of Steed's recurrences, which depend on mu alone; a thread keeps those of its last mu.
template <typename T>
struct SteedCoefficients {
    static constexpr int kept = 400;
    Real mu = std::numeric_limits<Real>::quiet_NaN();
    std::array<T, kept> a, reciprocal_a, c;

    void prepare(Real new_mu) {
        if (new_mu == mu) return;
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
    thread_local SteedCoefficients<T> coefficients;
    coefficients.prepare(mu);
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
    const auto ratio = [](Number top, Number bottom) {
        return std::sqrt(square_modulus(top) / square_modulus(bottom));
    };
    for (int i = 1;; ++i) {
        if (i >= SteedCoefficients<T>::kept) return std::nullopt;
        const T a = coefficients.a[i];
        const Number product = b * q2, difference = q1 - product;
        const Number q_next = difference * coefficients.reciprocal_a[i];
        const T q_next_error = ratio(q1, difference) * q1_error + ratio(product, difference) * (q2_error + 3) + 4;
        q1 = q2;
        q1_error = q2_error;
        q2 = q_next;
        q2_error = q_next_error;
        const Number added = coefficients.c[i] * q_next;
        q += added;
        q_error += size(added) * (q_next_error + 3) + size(q);
        b += T(2);
        const Number scaled_d = a * d, denominator = b + scaled_d;
        d_error = ratio(scaled_d, denominator) * (d_error + 2) + 5;
        d = reciprocal(denominator);
        const Number bd = b * d, shrink = bd - one;
        delta_h_error += ratio(bd, shrink) * (d_error + 3) + 4;
        delta_h = shrink * delta_h;
        h += delta_h;
        h_error += size(delta_h) * delta_h_error + size(h);
        const Number delta_s = q * delta_h;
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

// K(mu + n) and K(mu + n + 1) from K(mu) and K(mu + 1), by the forward recurrence.
std::optional<KPair> raise_order(KPair k, Real mu, int n, Complex x) {
    const Complex twice_reciprocal = 2.0L * reciprocal(x);
    for (int j = 1; j <= n; ++j) {
        const Complex product = ((mu + j) * twice_reciprocal) * k.high.value;
        const Complex next = k.low.value + product;
        if (!std::isfinite(next.real()) || !std::isfinite(next.imag())) return std::nullopt;
        const Real error = k.low.error + modulus(product) / k.high.envelope * k.high.error +
                           roundoff * (modulus(next) + 5 * modulus(product));
        k.low = k.high;
        k.high = {next, error, modulus(next)};
    }
    return k;
}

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
    Complex ratio = 0;
    Real relative = 0;
    for (int k = depth + 4; k >= 1; --k) {
        const Complex b = (nu + k) * twice_reciprocal;
        const Complex sum = b + ratio;
        const Real sum_error = 4 * roundoff * size(b) + size(ratio) * relative + roundoff * size(sum);
        ratio = reciprocal(sum);
        relative = sum_error * std::numbers::sqrt2_v<Real> / size(sum) + 3 * roundoff;
    }
    return with_relative_error(ratio, relative / roundoff + 1);
}

// The scaled I and K of order v >= 0 at a point w of the right half-plane: I(v, w) e^-w and K(v, w) e^w.
// With them e^-w, which the connection formulas want too.
struct Modified {
    Estimate i, k;
    Complex decay;
};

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
        if (l > hankel_terms || l > 80 + nu) return std::nullopt;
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
    const Real spread = std::fabs(nu * nu - 0.25L) / modulus(w);
    const Real k_remainder = remainder * std::exp(spread);
    const Real a_remainder = remainder * std::exp(spread * pi / 2) * olver_chi(1) * 2;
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

// The scaled K of order v at x, from an order of modulus 1/2 at most.
std::optional<KPair> k_of_order(Real nu, Complex x, bool need_high, bool precise = false) {
    const Real n = std::round(nu), mu = nu - n;
    const auto k = k_near_order_0(mu, x, need_high || n > 0, precise);
    return k ? raise_order(*k, mu, static_cast<int>(n), x) : std::nullopt;
}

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

std::optional<Modified> modified(Real nu, Complex w, bool need_i) {
    const Complex decay = exponential(-w);
    if (modulus(w) >= hankel_radius) {
        if (auto result = hankel_expansions(nu, w, need_i, decay)) return result;
    }
    // For a half-odd order Hankel's expansions end, and are exact at every w; they serve where they cancel little.
    if (is_whole(nu + 0.5L) && nu <= 20 && modulus(w) >= 1) {
        const auto result = hankel_expansions(nu, w, need_i, decay);
        const auto is_good = [](const Estimate& e) { return e.error < double_roundoff * e.envelope; };
        if (result && is_good(result->k) && (!need_i || is_good(result->i))) return result;
    }
    auto k = k_of_order(nu, w, need_i);
    if (!k) return std::nullopt;
    if (!need_i) return Modified{{}, k->low, decay};
    const bool oscillates = modulus(w) > nu;
    const auto twin = [&] { return oscillates ? std::exp(-2 * w.real()) * modulus(k->low.value) / pi : 0; };
    const auto is_good = [](const std::optional<Estimate>& i) {
        return i && i->error <= 2 * double_roundoff * i->envelope;
    };
    auto i = i_by_wronskian(nu, w, *k, twin());
    // Near the imaginary axis I oscillates and may be taken from K(w) and K(-w); elsewhere -w lies near the cut,
    // where the continued fraction of K converges slowly, and K(w) is taken more precisely instead.
    if (!is_good(i) && oscillates && std::fabs(w.real()) <= std::fabs(w.imag())) {
        const auto other = i_by_connection(nu, w, k->low, decay);
        if (other && (!i || other->error < i->error)) i = other;
    } else if (!is_good(i)) {
        const auto precise = k_of_order(nu, w, true, true);
        const auto other = precise ? i_by_wronskian(nu, w, *precise, twin()) : std::nullopt;
        if (other && (!i || other->error < i->error)) {
            k = precise;
            i = other;
        }
    }
    if (!i) return std::nullopt;
    return Modified{*i, k->low, decay};
}

// A sum of terms coefficient * e^exponent * base, with the bound of its error and its envelope.
struct Sum {
    Complex value = 0;
    Real error = 0, envelope = 0;

    void add(Complex coefficient, const Estimate& base, Complex exponent, Real coefficient_error = phase_error) {
        const Complex factor = exponent == Real(0) ? coefficient : coefficient * exponential(exponent);
        const Real factor_modulus = modulus(factor);
        const Complex term = factor * base.value;
        value += term;
        error += factor_modulus * base.error +
                 size(term) * roundoff * (coefficient_error + exponential_error + 2 * product_error) +
                 roundoff * size(value);
        envelope += factor_modulus * base.envelope;
    }
};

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

// The factors e^(w + log_scale) and e^(-w + log_scale) of the I and K terms, each computed where wanted: 1 where its
// exponent is 0, and without a scale from e^-w, while the range of long double holds e^w and e^-w alike.
struct Factors {
    const Modified& basis;
    Complex w, log_scale;

    Complex up() const { return of(w + log_scale, true); }
    Complex down() const { return of(-w + log_scale, false); }

private:
    Complex of(Complex exponent, bool is_up) const {
        if (exponent == Real(0)) return 1;
        if (log_scale == Real(0) && std::fabs(w.real()) < 5000) return is_up ? reciprocal(basis.decay) : basis.decay;
        return exponential(exponent);
    }
};

// Relative error bound of those factors, in units of roundoff.
constexpr Real factor_error = 12;

// J, Y and the Hankel functions from I and K of w = -i z, for Im z >= 0 (DLMF 10.27.8 and 10.27.6), and with
// negative orders by DLMF 10.4.6 and 10.4.7.
std::optional<Sum> ordinary(BesselKind kind, Real order, Complex z, Complex log_scale) {
    const Real nu = std::fabs(order);
    const bool reflected = order < 0;
    const Complex w(z.imag(), -z.real());
    const auto basis = modified(nu, w, kind != BesselKind::hankel_1);
    if (!basis) return std::nullopt;
    const Factors factors{*basis, w, log_scale};
    const Complex p = half_turns(nu / 2), p_bar = std::conj(p);
    const Complex whole = reflected ? half_turns(nu) : Complex(1);
    const Complex i(0, 1);
    Sum sum;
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

// I and K, for Im z >= 0; in the left half-plane from z = w e^(i pi) by DLMF 10.34.1 and 10.34.2, and with negative
// orders by DLMF 10.27.2 and 10.27.3.
std::optional<Sum> modified_sum(BesselKind kind, Real order, Complex z, Complex log_scale) {
    const Real nu = std::fabs(order);
    const bool reflected = order < 0 && !is_whole(order);
    const bool right = z.real() >= 0;
    const Complex w = right ? z : -z;
    const auto basis = modified(nu, w, kind == BesselKind::i || !right);
    if (!basis) return std::nullopt;
    const Factors factors{*basis, w, log_scale};
    const Real sine = reflected ? half_turns(nu).imag() : 0;
    Sum sum;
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

// A double and the error of its rounding, or a number held as the unevaluated sum of two doubles.
struct Split {
    double high, low;
};

Split exact_sum(double a, double b) {
    const double s = a + b, v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

Split exact_product(double a, double b) {
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}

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

// Ai, Ai', Bi and Bi' for Im z >= 0 (DLMF 9.6.1, 9.6.2, 9.6.3 and 9.6.4, with 10.27.2), through zeta = (2/3) z^(3/2)
// on the Riemann surface of K: K(zeta) for Re zeta < 0 is e^(-i pi v) K(w) - i pi I(w) at w = -zeta.
std::optional<Sum> airy_sum(const BesselFunction& function, std::complex<double> z) {
    const bool derivative = function.order == 1, ai = function.kind == BesselKind::airy_ai;
    Sum sum;
    if (z == 0.0) {
        const Real values[2][2] = {{airy_ai_0, -airy_ai_prime_0}, {root_3 * airy_ai_0, root_3 * airy_ai_prime_0}};
        sum.add(values[ai ? 0 : 1][derivative ? 1 : 0], {1, 0, 1}, 0, 1);
        return sum;
    }
    const Real nu = derivative ? Real(2) / 3 : Real(1) / 3;
    const Zeta zeta = airy_zeta(z);
    // The sheet of zeta is that of 1.5 arg z, and z lies in the upper half-plane.
    const bool right = zeta.high.real() >= 0 && zeta.high.imag() >= 0;
    const Complex w = Real(right ? 1 : -1) * (Complex(zeta.high) + zeta.low);
    const auto basis = modified(nu, w, !ai || !right);
    if (!basis) return std::nullopt;
    const Complex prefactor = (derivative ? Complex(ai ? -z : z) : zeta.root) / (ai ? pi * root_3 : root_3);
    const Real k_weight = ai ? 1 : root_3 / pi;
    // The rounding of w, multiplied by |w| in e^w.
    const Real rounding = 5 + 2 * modulus(w);
    if (right) {
        sum.add(k_weight * prefactor, basis->k, -w, rounding);
    } else {
        sum.add(k_weight * half_turns(-nu) * prefactor, basis->k, -w, rounding);
        sum.add(k_weight * Complex(0, -pi) * prefactor, basis->i, w, rounding);
    }
    if (!ai) sum.add(Real(2) * (right ? prefactor : half_turns(nu) * prefactor), basis->i, w, rounding);
    return sum;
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

}  // namespace

std::optional<BesselEstimate> bessel_estimate_in_double(const BesselFunction& function, std::complex<double> z) {
    if (!(std::fabs(function.order) <= largest_order) || !is_finite(z)) return std::nullopt;
    const auto sum = bessel_sum(function, z);
    if (!sum) return std::nullopt;
    std::complex<double> value(sum->value);
    if (z.imag() == 0 && is_real_on_axis(function, z.real())) value.imag(0);
    // The rounding to double, of both parts.
    const double error = double(sum->error) + double_roundoff * (std::fabs(value.real()) + std::fabs(value.imag()));
    return BesselEstimate{value, error, double(sum->envelope)};
}

std::optional<std::complex<double>> bessel_in_double(const BesselFunction& function, std::complex<double> z) {
    const auto estimate = bessel_estimate_in_double(function, z);
    if (!estimate || !is_finite(estimate->value) || !(estimate->envelope >= smallest_envelope) ||
        !(estimate->envelope < largest_envelope)) {
        return std::nullopt;
    }
    // On the real axis values keep their digits near zeros too, relative to their modulus.
    const double measure = z.imag() == 0 ? std::abs(estimate->value) : estimate->envelope;
    if (!(estimate->error <= accepted_error * double_roundoff * measure)) return std::nullopt;
    return estimate->value;
}

}  // namespace arraxis
