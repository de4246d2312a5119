// I and K of large order by Debye's expansions (DLMF 10.41.3 and 10.41.4), continued to complex arguments. With
// z = w / v, s = (1 + z^2)^(1/2), p = 1 / s and eta = s + ln(z / (1 + s)),
//
//     I(v, w) ~ e^(v eta) / ((2 pi v)^(1/2) s^(1/2)) sum u_k(p) / v^k,
//     K(v, w) ~ (pi / (2 v))^(1/2) e^(-v eta) / s^(1/2) sum (-1)^k u_k(p) / v^k,
//
// uniformly in the closed right half-plane but near the turning points z = +-i, where the terms stop shrinking and
// the expansions give nothing. Beyond the turning points I is the first sum plus +-(i / pi) e^(+-i pi v) K, with the
// upper signs for Im w >= 0 (DLMF 10.34.2, with K at w e^(-+i pi) continued from its expansion), a term that matters
// only near the imaginary axis, where I oscillates.
//
// The rounding of v eta is multiplied by |v eta| in the exponential, so v eta is computed in pairs of long doubles;
// the sums need no more than long double.
#include <array>
#include <cmath>
#include <optional>
#include <type_traits>

#include "solvers/special/complex/methods.h"
#include "solvers/special/uniform_asymptotic.h"

inline namespace arraxis {
namespace complex_bessel {
namespace {

// The terms are summed until one falls below the truncation, relative to the sum, within all there are.
static_assert(std::is_same_v<AsymptoticReal, Real>);
constexpr int debye_terms = debye_count;

// Pairs of long doubles, of about 128 bits, with the arithmetic that v eta needs.
using Pair = Twofold<Real>;

constexpr Pair operator+(Pair a, Pair b) {
    const Pair s = exact_sum(a.high, b.high);
    return exact_sum(s.high, s.low + a.low + b.low);
}
constexpr Pair operator-(Pair a) { return {-a.high, -a.low}; }
constexpr Pair operator-(Pair a, Pair b) { return a + -b; }
constexpr Pair operator*(Pair a, Pair b) {
    const Pair p = exact_product(a.high, b.high);
    return exact_sum(p.high, p.low + a.high * b.low + a.low * b.high);
}
Pair operator/(Pair a, Pair b) {
    const Real first = a.high / b.high;
    const Pair rest = a - b * Pair{first};
    return exact_sum(first, (rest.high + rest.low) / b.high);
}

// Complex numbers of pairs.
struct Wide {
    Pair re, im;

    Complex rounded() const { return {re.high + re.low, im.high + im.low}; }
};

Wide operator+(Wide a, Wide b) { return {a.re + b.re, a.im + b.im}; }
Wide operator-(Wide a, Wide b) { return {a.re - b.re, a.im - b.im}; }
Wide operator*(Wide a, Wide b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Wide operator/(Wide a, Wide b) {
    const Pair norm = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / norm, (a.im * b.re - a.re * b.im) / norm};
}
Wide widened(Complex z) { return {{z.real()}, {z.imag()}}; }

// The principal square root: that of long double, and a step of Newton's method.
Wide square_root(Wide x) {
    const Complex first = root_of(x.rounded());
    const Wide root = widened(first);
    const Complex correction = (x - root * root).rounded() / (Real(2) * first);
    return root + widened(correction);
}

// e^x and (cos x, sin x) for a long double x, to far beyond long double, as Tang arranges them: x less the nearest
// multiple of a step whose values are tabulated, and Taylor's series of the rest, whose terms left out are below
// 2^-95 of the sum; the coefficients 1 / n! are pairs.
constexpr Pair log_2{0xb17217f7d1cf79acp-64L, -0xd871319ff0342543p-130L};
constexpr Pair half_pi{0xc90fdaa22168c235p-63L, -0xece675d1fc8f8cbbp-129L};
constexpr int step_bits = 5, steps = 1 << step_bits;  // in ln 2 and in pi / 2
constexpr int exponential_terms = 11, sine_terms = 14, table_terms = 40;

constexpr auto reciprocal_factorials = [] {
    std::array<Pair, table_terms + 2> table{};
    table[0] = {1};
    for (int n = 1; n < table_terms + 2; ++n) {
        const Real high = 1 / Real(n);
        const Pair product = exact_product(high, n);
        table[n] = table[n - 1] * Pair{high, ((1 - product.high) - product.low) / n};
    }
    return table;
}();

// Taylor's series of e^r and of cos r and sin r, with that many terms.
constexpr Pair exponential_series(Pair r, int terms) {
    Pair sum = reciprocal_factorials[terms];
    for (int n = terms - 1; n >= 0; --n) sum = reciprocal_factorials[n] + r * sum;
    return sum;
}

constexpr std::array<Pair, 2> phase_series(Pair r, int terms) {
    const Pair square = r * r;
    Pair cosine = reciprocal_factorials[terms], sine = reciprocal_factorials[terms + 1];
    for (int n = terms - 2; n >= 0; n -= 2) {
        const bool negative = n % 4 != 0;
        cosine = (negative ? -reciprocal_factorials[n] : reciprocal_factorials[n]) + square * cosine;
        sine = (negative ? -reciprocal_factorials[n + 1] : reciprocal_factorials[n + 1]) + square * sine;
    }
    return {cosine, r * sine};
}

constexpr Pair fraction_of(Pair a, int n) { return {a.high / n, a.low / n}; }  // exact for a power of 2

// e^(j ln 2 / steps), cos(j pi / (2 steps)) and sin(j pi / (2 steps)), for j below steps.
constexpr auto exponential_table = [] {
    std::array<Pair, steps> table{};
    for (int j = 0; j < steps; ++j)
        table[j] = exponential_series(Pair{Real(j)} * fraction_of(log_2, steps), table_terms);
    return table;
}();
constexpr auto phase_table = [] {
    std::array<std::array<Pair, 2>, steps> table{};
    for (int j = 0; j < steps; ++j) table[j] = phase_series(Pair{Real(j)} * fraction_of(half_pi, steps), table_terms);
    return table;
}();

Pair wide_exponential(Real x) {
    const long long multiple = std::llrint(x * (steps / log_2.high));
    const Pair r = Pair{x} - Pair{Real(multiple)} * fraction_of(log_2, steps);
    const int whole = static_cast<int>(multiple >> step_bits), step = static_cast<int>(multiple & (steps - 1));
    const Pair sum = exponential_table[step] * exponential_series(r, exponential_terms);
    return {std::ldexp(sum.high, whole), std::ldexp(sum.low, whole)};
}

Wide wide_phase(Real x) {
    const long long multiple = std::llrint(x * (steps / half_pi.high));
    const Pair r = Pair{x} - Pair{Real(multiple)} * fraction_of(half_pi, steps);
    const auto [c, s] = phase_table[multiple & (steps - 1)];
    const auto [cos_r, sin_r] = phase_series(r, sine_terms);
    const Pair cosine = c * cos_r - s * sin_r, sine = s * cos_r + c * sin_r;
    switch ((multiple >> step_bits) & 3) {
        case 0: return {cosine, sine};
        case 1: return {-sine, cosine};
        case 2: return {-cosine, -sine};
        default: return {sine, -cosine};
    }
}

// The principal logarithm: that of long double, L, corrected by ln(1 + d) ~ d for d = x e^-L - 1.
Wide logarithm(Wide x) {
    const Complex first = std::log(x.rounded());
    const Pair magnitude = wide_exponential(-first.real());
    const Wide phase = wide_phase(-first.imag());
    const Wide d = x * Wide{magnitude * phase.re, magnitude * phase.im} - Wide{{1}, {0}};
    return widened(first) + widened(d.rounded());
}

// v eta, and s.
struct Eta {
    Wide scaled;
    Complex s;
};

Eta order_times_eta(Real nu, Complex w) {
    const Pair order{nu};
    // z = w / v, and its rounding.
    const Wide z{Pair{w.real()} / order, Pair{w.imag()} / order};
    const Wide square = Wide{{1}, {0}} + z * z;
    Wide s = square_root(square);
    // On the imaginary axis beyond the turning points s is the limit from the right half-plane, on the side of w.
    if (square.im.high == 0 && square.re.high < 0 && (s.im.high < 0) != (w.imag() < 0)) s = {-s.re, -s.im};
    const Wide eta = s + logarithm(z / (Wide{{1}, {0}} + s));
    return {{order * eta.re, order * eta.im}, s.rounded()};
}

// The sums of u_k(p) / v^k and of (-1)^k u_k(p) / v^k, the bound of their rounding and what they leave out.
struct DebyeSums {
    Complex even_odd, alternating;
    Real error;
};

// The product of complex numbers, without the care for infinities of the general one, which cannot arise here.
Complex times(Complex a, Complex b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

std::optional<DebyeSums> debye_sums(Real nu, Complex p) {
    const Complex square = times(p, p), step = p / nu;
    const Real square_size = modulus(square), step_size = modulus(step);
    Complex power = 1;
    Real power_size = 1;
    DebyeSums sums{1, 1, 0};
    Real previous = 1;
    for (int k = 1; k < debye_terms; ++k) {
        const auto& c = debye_coefficients[k];
        Complex polynomial = c[k];
        Real bound = std::fabs(c[k]);
        for (int j = k - 1; j >= 0; --j) {
            polynomial = times(polynomial, square) + c[j];
            bound = bound * square_size + std::fabs(c[j]);
        }
        power = times(power, step);
        power_size *= step_size;
        const Complex term = times(polynomial, power);
        const Real size = square_modulus(term);
        sums.even_odd += term;
        sums.alternating += k % 2 ? -term : term;
        // Horner's rule, with the power and the product; the sums are near 1.
        sums.error += roundoff * ((4 * k + 6) * bound * power_size + 6);
        if (size < truncation * truncation * square_modulus(sums.even_odd)) {
            // The terms shrink fast here; what is left is below twice the last.
            sums.error += 2 * std::sqrt(size);
            return sums;
        }
        if (k >= 2 && size > previous) return std::nullopt;
        previous = size;
    }
    return std::nullopt;
}

// e^(a + b - shift) for a pair a, a long double complex b and a real shift that is the rounded real part of a + b, or
// far above it.
Complex exponential_of_sum(const Wide& a, Complex b, Real shift) {
    const Pair re = exact_sum(a.re.high, b.real()), im = exact_sum(a.im.high, b.imag());
    const Complex rest(a.re.low + re.low, a.im.low + im.low);
    return exponential(Complex(re.high - shift, im.high)) * (Real(1) + rest);
}

}  // namespace

Complex exponential(const Twofold<Complex>& exponent, Complex added, Real shift) {
    const Wide wide{{exponent.high.real(), exponent.low.real()}, {exponent.high.imag(), exponent.low.imag()}};
    return exponential_of_sum(wide, added, shift);
}

std::optional<Modified> debye_expansions(Real nu, Complex w) {
    const Eta eta = order_times_eta(nu, Complex(w.real() + Real(0), w.imag()));
    const auto sums = debye_sums(nu, reciprocal(eta.s));
    if (!sums) return std::nullopt;
    const Complex root = root_of(eta.s);
    const Complex i_factor = reciprocal(std::sqrt(2 * pi * nu) * root);
    const Complex k_factor = std::sqrt(pi / (2 * nu)) * reciprocal(root);
    // The error of v eta, which the exponential takes as a relative one: the series of the logarithm leave out less
    // than 2^-95 of 1, and the pairs round far below that, relative to the parts of eta.
    const Real exponent_error = 0x1p-94L * nu * (modulus(eta.s) + 1 + modulus(eta.scaled.rounded() / nu));
    const Real factor_error = exponent_error + 8 * roundoff;
    Modified result;
    result.exponent =
        Twofold<Complex>{{eta.scaled.re.high, eta.scaled.im.high}, {eta.scaled.re.low, eta.scaled.im.low}};
    const Complex k = k_factor * sums->alternating;
    result.k = {k, modulus(k_factor) * (sums->error + factor_error * modulus(sums->alternating)), modulus(k)};
    const Complex a = i_factor * sums->even_odd;
    const Real a_error = modulus(i_factor) * (sums->error + factor_error * modulus(sums->even_odd));
    if (!(modulus(w) > nu)) {
        result.i = {a, a_error, modulus(a)};
        return result;
    }
    // Beyond the turning points, the continuation of K; e^(-2 v eta) is at most about 1 in the right half-plane.
    const Real side = w.imag() < 0 ? -1 : 1;
    const Wide twice{-Pair{2} * eta.scaled.re, -Pair{2} * eta.scaled.im};
    const Complex twin = exponential_of_sum(twice, 0, 0) / pi * k;
    const Complex i = a + half_turns(side * nu) * Complex(0, side) * twin;
    const Real twin_error = modulus(twin) * (2 * exponent_error + 10 * roundoff) + std::abs(twin / k) * result.k.error;
    result.i = {i, a_error + twin_error + roundoff * modulus(i), modulus(i) + modulus(twin)};
    return result;
}

}  // namespace complex_bessel
}  // namespace arraxis
