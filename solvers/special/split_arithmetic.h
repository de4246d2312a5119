// Numbers held as the unevaluated sum of two doubles, for the few steps that want about twice the precision of a
// double (Dekker, Numer. Math. 18, 1971; the arrangement of Hida, Li and Bailey's library of double-double arithmetic).
// Each operation is within a few units of 2^-104 of its result.
#pragma once

#include <cmath>

inline namespace arraxis {

// high + low, where |low| is at most half a unit of the last place of high.
struct Split {
    double high, low;
};

// a + b and a b, exactly.
inline Split exact_sum(double a, double b) {
    const double s = a + b, v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

inline Split exact_product(double a, double b) {
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}

inline Split normalised(double high, double low) {
    const double s = high + low;
    return {s, low - (s - high)};
}

inline Split add(Split a, Split b) {
    const Split sum = exact_sum(a.high, b.high), lows = exact_sum(a.low, b.low);
    const Split first = normalised(sum.high, sum.low + lows.high);
    return normalised(first.high, first.low + lows.low);
}

inline Split negated(Split a) { return {-a.high, -a.low}; }

inline Split multiply(Split a, Split b) {
    const Split product = exact_product(a.high, b.high);
    return normalised(product.high, product.low + (a.high * b.low + a.low * b.high));
}

inline Split multiply(Split a, double b) {
    const Split product = exact_product(a.high, b);
    return normalised(product.high, product.low + a.low * b);
}

inline Split divide(Split a, Split b) {
    const double first = a.high / b.high;
    const Split rest = add(a, negated(multiply(b, first)));
    const double second = rest.high / b.high;
    const Split rest_2 = add(rest, negated(multiply(b, second)));
    const Split sum = normalised(first, second);
    return add(sum, {rest_2.high / b.high, 0});
}

// For a >= 0, by a step of Newton's method from the root of the double.
inline Split square_root(Split a) {
    if (a.high <= 0) return {0, 0};
    const double root = std::sqrt(a.high);
    const Split residual = add(a, negated(exact_product(root, root)));
    return normalised(root, residual.high / (2 * root));
}

// e^a for |a| < 700: e^a = 2^k (e^(r / 512))^512 with r = a - k ln 2. Of the Taylor series at t = r / 512, the
// terms to t^3 are summed as such sums, and those from t^4 on, below 2^-40, in extended precision, which leaves out
// less than 2^-110.
inline Split exponential(Split a) {
    constexpr Split log_2{0.6931471805599453, 2.3190468138462996e-17};
    const double k = std::nearbyint(a.high / log_2.high);
    const Split r = add(a, negated(multiply(log_2, k)));
    const Split t{std::ldexp(r.high, -9), std::ldexp(r.low, -9)};
    const Split square = multiply(t, t), cube = multiply(square, t);
    const long double u = t.high;
    const long double tail = u * u * u * u / 24 * (1 + u / 5 * (1 + u / 6 * (1 + u / 7 * (1 + u / 8))));
    const double tail_high = static_cast<double>(tail);
    Split sum = add(add({1, 0}, t), {std::ldexp(square.high, -1), std::ldexp(square.low, -1)});
    sum = add(add(sum, divide(cube, {6, 0})), {tail_high, static_cast<double>(tail - tail_high)});
    for (int squaring = 0; squaring < 9; ++squaring) sum = multiply(sum, sum);
    return {std::ldexp(sum.high, int(k)), std::ldexp(sum.low, int(k))};
}

// ln a for a > 0, by a step of Newton's method from the logarithm of the double: y + a e^-y - 1.
inline Split logarithm(Split a) {
    const double first = std::log(a.high);
    const Split correction = add(multiply(a, exponential({-first, 0})), {-1, 0});
    return add({first, 0}, correction);
}

}  // namespace arraxis
