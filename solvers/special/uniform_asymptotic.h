// The pieces of the asymptotic expansions of the Bessel functions of large order that real and complex arguments share:
// Debye's polynomials (DLMF 10.41.10), and the variable zeta and the coefficients A_k and B_k of Olver's uniform
// expansions in Airy functions (DLMF 10.20). Every template takes a real or a complex number of long double.
//
// Olver's variable is written through q = 1 - z^2, which the caller can form without cancellation, as (v - x)(v + x) /
// v^2 for the argument x = v z: with h(q) = 3 (atanh(sqrt q) - sqrt q) / q^(3/2) = sum 3 q^m / (2m + 3), which does not
// depend on the branch of the root,
//     zeta = 2^(-2/3) q h^(2/3),   (4 zeta / (1 - z^2))^(1/4) = 2^(1/3) h^(1/6),   (2/3) zeta^(3/2) = q^(3/2) h / 3,
// and then, as v grows (DLMF 10.20.4 and 10.20.5),
//     J(v, v z) ~ 2^(1/3) h^(1/6) (Ai(v^(2/3) zeta) / v^(1/3) sum A_k / v^(2k) + Ai'(v^(2/3) zeta) / v^(5/3) sum B_k /
//     v^(2k)),
// and Y alike with Bi and Bi' and the opposite sign.
#pragma once

#include <array>
#include <cmath>
#include <complex>

inline namespace arraxis {

using AsymptoticReal = long double;

// Debye's polynomials u_k(p) = p^k sum_m debye_coefficients[k][m] p^(2m), 0 <= m <= k, for k < debye_count; worked out
// from u_0 = 1 and u_(k+1)(p) = p^2 (1 - p^2) u_k'(p) / 2 + (1/8) integral_0^p (1 - 5 t^2) u_k(t) dt.
inline constexpr int debye_count = 40;
inline constexpr auto debye_coefficients = [] {
    using Real = AsymptoticReal;
    constexpr int degree = 3 * debye_count;
    std::array<std::array<Real, debye_count>, debye_count> table{};
    std::array<Real, degree + 4> u{}, next{};  // coefficients by power of p
    u[0] = 1;
    for (int k = 0; k < debye_count; ++k) {
        for (int m = 0; m <= k; ++m) table[k][m] = u[k + 2 * m];
        next = {};
        for (int n = 0; n + 3 < int(u.size()); ++n) {
            next[n + 1] += n * u[n] / 2 + u[n] / (8 * (n + 1));
            next[n + 3] += -n * u[n] / 2 - 5 * u[n] / (8 * (n + 3));
        }
        u = next;
    }
    return table;
}();

// u_k(p).
template <typename T>
T debye_polynomial(int k, T p) {
    const T square = p * p;
    T sum = 0;
    for (int m = k; m >= 0; --m) sum = sum * square + debye_coefficients[k][m];
    T power = 1;
    for (int n = 0; n < k; ++n) power *= p;
    return sum * power;
}

// h(q), by its series where |q| is small and otherwise in closed form.
template <typename T>
T olver_h(T q) {
    using std::abs, std::sqrt, std::atanh;
    if (abs(q) < 0.25L) {
        // The terms left out are below 0.25^40 / 83 of the sum.
        T sum = 0;
        for (int m = 40; m >= 0; --m) sum = sum * q + AsymptoticReal(3) / (2 * m + 3);
        return sum;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (q < 0) {
            const T s = std::sqrt(-q);
            return 3 * (s - std::atan(s)) / (s * s * s);
        }
    }
    const T s = sqrt(q);
    return T(3) * (atanh(s) - s) / (q * s);
}

// The Taylor coefficients in q of A_1 to A_3, and of B_0 to B_2 divided by -2^(1/3) h^(-1/3), which converge for
// |q| < 1 (tests/solvers/turning_point_tables.py).
inline constexpr int olver_terms = 32, olver_a_count = 3, olver_b_count = 3;
extern const AsymptoticReal olver_a[olver_a_count][olver_terms];
extern const AsymptoticReal olver_b[olver_b_count][olver_terms];

// A_k and B_k at q, with A_0 = 1, the powers of q that the series take beyond the given number left out; h is h(q).
template <typename T>
T olver_a_at(int k, T q, int terms = olver_terms) {
    if (k == 0) return 1;
    T sum = 0;
    for (int n = terms - 1; n >= 0; --n) sum = sum * q + olver_a[k - 1][n];
    return sum;
}
template <typename T>
T olver_b_at(int k, T q, T h, int terms = olver_terms) {
    using std::pow;
    T sum = 0;
    for (int n = terms - 1; n >= 0; --n) sum = sum * q + olver_b[k][n];
    return -std::cbrt(AsymptoticReal(2)) * sum / pow(h, AsymptoticReal(1) / 3);
}

// B_k / (-2^(1/3) h^(-1/3)), for a caller that takes that factor once for all k.
template <typename T>
T olver_b_series_at(int k, T q, int terms = olver_terms) {
    T sum = 0;
    for (int n = terms - 1; n >= 0; --n) sum = sum * q + olver_b[k][n];
    return sum;
}

}  // namespace arraxis
