// J and Y of large order near their turning point, by Olver's uniform expansions in Airy functions (DLMF 10.20.4 and
// 10.20.5), with the coefficients and the variable of the shared tables: for q = 1 - x^2,
//
//     J(v, v x) ~ 2^(1/3) h^(1/6) (Ai(v^(2/3) zeta) / v^(1/3) sum A_k / v^(2k) + Ai'(v^(2/3) zeta) / v^(5/3) sum B_k /
//     v^(2k)),
//
// and Y alike with Bi and Bi' and the opposite sign. From an order of a thousand on the sums end at A_3 and B_2, below
// it at A_6 and B_6; the orders served are large enough that each term left out is far below the last one kept, which
// bounds it.
#include <cmath>
#include <optional>

#include "solvers/special/complex/methods.h"
#include "solvers/special/uniform_asymptotic.h"

inline namespace arraxis {
namespace complex_bessel {
namespace {

// From this order on the expansions serve, and from the second on with fewer terms.
constexpr Real smallest_turning_order = 20, order_of_fewer_terms = 1000;

// Within this |q| the tables converge fast, and the rounding of zeta, multiplied by |zeta| in the Airy functions,
// leaves them room.
constexpr Real largest_q = 0.25L;

// The relative error of the exponent (2/3) x^(3/2) = v q^(3/2) h / 3 of the Airy functions at x = v^(2/3) zeta, in
// units of roundoff: 3/2 of the 6 of q, the 13 of h, which cancels by up to 3 / |q| in its closed form, and 8 of the
// products.
constexpr Real exponent_error = 36;

// Ai and Bi, or their derivatives, at x, with their exponent, through the conjugate below the real axis.
std::optional<std::array<Sum, 2>> airy(int derivative, Complex x, Complex exponent) {
    const bool lower = x.imag() < 0;
    auto pair = lower ? airy_pair(derivative, std::conj(x), std::conj(exponent), exponent_error)
                      : airy_pair(derivative, x, exponent, exponent_error);
    if (pair && lower) {
        for (Sum& sum : *pair) sum.value = std::conj(sum.value);
    }
    return pair;
}

// h^(1/3), for |h - 1| <= 1/4 as h(q) is for the q served, by Newton's method from 1 + (h - 1) / 3, whose relative
// error, below 1/100, squares at each step. The complex power of long double would take the logarithm of a number near
// 1 by the careful and slow way.
Complex cube_root_near_one(Complex h) {
    Complex root = Real(1) + (h - Real(1)) / Real(3);
    for (int step = 0; step < 4; ++step) {
        const Complex inverse = reciprocal(root);
        root = (Real(2) * root + h * inverse * inverse) / Real(3);
    }
    return root;
}

}  // namespace

bool in_turning_region(Real nu, Complex w) {
    const Complex q = (nu * nu + w * w) / (nu * nu);
    return nu >= smallest_turning_order && modulus(q) <= largest_q;
}

std::optional<TurningPoint> turning_point(Real nu, Complex z) {
    if (nu < smallest_turning_order) return std::nullopt;
    const Complex q = (nu - z) * (nu + z) / (nu * nu);
    if (!(modulus(q) <= largest_q)) return std::nullopt;
    const Complex h = olver_h(q), h_third = cube_root_near_one(h);
    const Real cube_root = std::cbrt(nu);
    const Complex zeta = q * (h_third * h_third) / std::cbrt(Real(4));
    const Complex x = cube_root * cube_root * zeta, exponent = nu * q * root_of(q) * h / Real(3);
    const auto values = airy(0, x, exponent), derivatives = airy(1, x, exponent);
    if (!values || !derivatives) return std::nullopt;
    const Sum &ai = (*values)[0], &bi = (*values)[1], &ai_prime = (*derivatives)[0], &bi_prime = (*derivatives)[1];
    const Real square = 1 / (nu * nu);
    Complex a = 0, b = 0;
    const bool fewer = nu >= order_of_fewer_terms;
    const int a_count = fewer ? olver_a_count : olver_a_rows, b_count = fewer ? olver_b_count : olver_b_rows;
    for (int k = a_count; k >= 0; --k) a = a * square + olver_a_at(k, q);
    // B_k is its series times -2^(1/3) h^(-1/3).
    const Complex b_factor = -std::cbrt(Real(2)) * reciprocal(h_third);
    const auto b_at = [&](int k) { return b_factor * olver_b_series_at(k, q); };
    for (int k = b_count - 1; k >= 0; --k) b = b * square + b_at(k);
    const auto power = [square](int n) {
        Real product = 1;
        for (int k = 0; k < n; ++k) product *= square;
        return product;
    };
    const Real a_left = modulus(olver_a_at(a_count, q)) * power(a_count);
    const Real b_left = modulus(b_at(b_count - 1)) * power(b_count - 1);
    const Complex prefactor = std::cbrt(Real(2)) * root_of(h_third);
    const Complex first = prefactor / cube_root * a, second = prefactor / (nu * cube_root * cube_root) * b;
    const Real first_left = modulus(prefactor) / cube_root * a_left;
    const Real second_left = modulus(prefactor) / (nu * cube_root * cube_root) * b_left;
    const auto combine = [&](const Sum& f, const Sum& f_prime, Real sign) {
        const Complex value = sign * (f.value * first + f_prime.value * second);
        const Real error = modulus(first) * f.error + modulus(second) * f_prime.error + modulus(f.value) * first_left +
                           modulus(f_prime.value) * second_left +
                           16 * roundoff * (modulus(f.value * first) + modulus(f_prime.value * second));
        return Estimate{value, error, 0};
    };
    return TurningPoint{combine(ai, ai_prime, 1), combine(bi, bi_prime, -1)};
}

}  // namespace complex_bessel
}  // namespace arraxis
