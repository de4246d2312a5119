// Numbers held as the unevaluated sum of two of a type (Dekker, Numer. Math. 18, 1971), for the steps that want about
// twice its precision. The arithmetic on pairs of doubles follows the arrangement of Hida, Li and Bailey's library of
// double-double arithmetic; each operation is within a few units of 2^-104 of its result.
#pragma once

#include <cmath>
#include <limits>

inline namespace arraxis {

// high + low, where |low| is at most half a unit of the last place of high.
template <typename T>
struct Twofold {
    T high = 0, low = 0;
};

using Split = Twofold<double>;

// The sum, and the error of its rounding.
template <typename T>
constexpr Twofold<T> exact_sum(T a, T b) {
    const T s = a + b, v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

// The product, and the error of its rounding: by the fused multiply-add for doubles, and by Dekker's splitting of
// each significand into halves for long doubles.
inline Split exact_product(double a, double b) {
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}

constexpr Twofold<long double> exact_product(long double a, long double b) {
    constexpr long double splitter = (1ULL << (std::numeric_limits<long double>::digits + 1) / 2) + 1;
    const auto split = [](long double x) {
        const long double c = splitter * x, high = c - (c - x);
        return Twofold<long double>{high, x - high};
    };
    const Twofold<long double> x = split(a), y = split(b);
    const long double p = a * b;
    return {p, ((x.high * y.high - p) + x.high * y.low + x.low * y.high) + x.low * y.low};
}

// The arithmetic of pairs of doubles.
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
// less than 2^-110. Beyond, e^a is that of the double: infinite, 0 or NaN.
inline Split exponential(Split a) {
    if (!(std::fabs(a.high) < 700)) return {std::exp(a.high), 0};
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
