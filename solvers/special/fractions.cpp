// Common divisors and multiples, and approximation by continued fractions.
#include <algorithm>
#include <utility>

#include "arith/engine/engine.h"
#include "arith/scalar/real.h"
#include "arraxis/number_theory.h"
#include "arraxis/operators.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

// Runs the algorithm of Euclid in two forms: on a pair of numbers, for their divisor and its
// multipliers, and on one number, for its continued fraction. lcm divides by the result of gcd,
// and rat uses the same divisor to bring the fractions of the real and imaginary parts over one
// denominator. The integers are held in doubles throughout, and input that is not finite is
// answered before either loop starts.
inline namespace arraxis {
namespace {

// divisor = of_a a + of_b b.
template <class T>
struct Combination {
    T divisor, of_a, of_b;
};

// The extended algorithm of Euclid.
Combination<double> greatest_divisor(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return {qv_nan(), qv_nan(), qv_nan()};
    // Each row keeps divisor = of_a a + of_b b, with the signs moved into the multipliers. For 12
    // and -18 the rows are (12, 1, 0), (18, 0, -1), (12, 1, 0), (6, -1, -1) and then one with a
    // rest of 0, so that 6 = -12 + 18.
    Combination<double> previous{std::fabs(a), signum(a), 0}, current{std::fabs(b), 0, signum(b)};
    while (current.divisor != 0) {
        const double rest = std::fmod(previous.divisor, current.divisor);
        const double quotient = std::round((previous.divisor - rest) / current.divisor);
        previous = std::exchange(
            current, {rest, previous.of_a - quotient * current.of_a, previous.of_b - quotient * current.of_b});
    }
    // Two zeros skip the loop and give the divisor 0.
    return previous;
}

Combination<M<double>> greatest_divisors(M<double> a, M<double> b) {
    // No scalar is expanded here. Equal counts in different shapes pass, and a gives the shape.
    if (a.size() != b.size()) return {fail("gcd: a is different size from b"), x_M, x_M};
    a.getfull();
    b.getfull();
    const Shape shape = shape_of(a);
    const Combination<M<double>> result{make_array(shape), make_array(shape), make_array(shape)};
    for (int k = 0; k < a.size(); ++k) {
        const auto [divisor, of_a, of_b] = greatest_divisor(a.pr[k], b.pr[k]);
        result.divisor.pr[k] = divisor;
        result.of_a.pr[k] = of_a;
        result.of_b.pr[k] = of_b;
    }
    return result;
}

struct Fraction {
    double numerator, denominator;
};

// The first convergent within the tolerance, with a denominator that is 0 only where x is not finite.
Fraction rat_expand(double x, double tolerance) {
    if (!std::isfinite(x)) return {std::isnan(x) ? 0 : signum(x), 0};
    Fraction previous{0, 1}, current{1, 0};
    double rest = x;
    do {
        // Rounding to the nearest lets terms be negative: 2.75 gives 3, then 1 / (2.75 - 3) = -4
        // and the convergent -11 / -4, which is returned as 11 / 4 with its sign moved to the
        // numerator.
        const double term = std::round(rest);
        previous = std::exchange(current, {term * current.numerator + previous.numerator,
                                           term * current.denominator + previous.denominator});
        // An exact term makes this infinite, which ends the loop.
        rest = 1 / (rest - term);
    } while (!(std::fabs(current.numerator / current.denominator - x) <= tolerance) && std::isfinite(rest) &&
             std::fabs(current.denominator) < 0x1p53);
    return {current.numerator * signum(current.denominator), std::fabs(current.denominator)};
}

double common_denominator(Fraction a, Fraction b) {
    if (a.denominator == 0 || b.denominator == 0) return 0;
    // Dividing first keeps the product small: 4 and 6 give 4 (6 / 2) = 12.
    return a.denominator * (b.denominator / greatest_divisor(a.denominator, b.denominator).divisor);
}

// The numerator that goes with a multiple of the denominator.
double numerator_over(Fraction x, double denominator) {
    return x.denominator == 0 ? x.numerator : x.numerator * (denominator / x.denominator);
}

double default_tolerance(const M<double>& x) {
    double sum = 0;
    for (int k = 0; k < x.nnz; ++k) {
        const double magnitude = std::abs(stored_value(x, k));
        // An infinite element would make the tolerance infinite, and every finite element would
        // then be accepted at its nearest integer.
        if (std::isfinite(magnitude)) sum += magnitude;
    }
    return 1e-6 * sum;
}

}  // namespace

M<double> gcd(M<double> a, M<double> b) {
    return unwinding_refusals([&] { return greatest_divisors(a, b).divisor; });
}

M<double> gcd(M<double> a, M<double> b, i_o_t, Mr<double> g, Mr<double> c, Mr<double> d) {
    return unwinding_refusals([&] {
        const auto [divisor, of_a, of_b] = greatest_divisors(a, b);
        g = divisor;
        c = of_a;
        d = of_b;
        return x_M;
    });
}

M<double> lcm(M<double> a, M<double> b) {
    if (error_sizes_differ(Op::times, a, b)) return x_M;
    return unwinding_refusals([&]() -> M<double> {
        const M<double> divisors = gcd(a, b);
        if (failed(divisors)) return x_M;
        std::ranges::replace(real_parts(divisors), 0.0, 1.0);  // where both a and b are 0
        return times(as_full(a), rdivide(as_full(b), divisors));
    });
}

M<double> rat(M<double> x, i_o_t, Mr<double> n, Mr<double> d) { return rat(x, default_tolerance(x), i_o, n, d); }

M<double> rat(M<double> x, M<double> tolerance, i_o_t, Mr<double> n, Mr<double> d) {
    return unwinding_refusals([&] {
        const double allowed = first_value(tolerance);
        x.getfull();
        const M<double> numerators = make_array(shape_of(x), x.isc()), denominators = make_array(shape_of(x));
        for (int k = 0; k < x.size(); ++k) {
            const Fraction re = rat_expand(x.pr[k], allowed);
            // A real x repeats its own denominator here, which leaves the common one unchanged.
            // For 0.75 + i / 6 the parts 3 / 4 and 1 / 6 become (9 + 2i) / 12.
            const Fraction im = x.isc() ? rat_expand(x.pi[k], allowed) : Fraction{0, re.denominator};
            const double denominator = denominators.pr[k] = common_denominator(re, im);
            store_value(numerators, k, {numerator_over(re, denominator), numerator_over(im, denominator)});
        }
        n = numerators;
        d = denominators;
        return x_M;
    });
}

}  // namespace arraxis
