// The gamma and beta functions, complete and incomplete. Formula numbers are those of the NIST Digital Library of
// Mathematical Functions (DLMF).
#include <algorithm>
#include <array>
#include <cfloat>
#include <iterator>
#include <numbers>

#include "arith/scalar/real.h"

inline namespace arraxis {
namespace {

// Near the mean the series and the fractions need some sqrt(a) terms, so this serves parameters up to about 1e12.
constexpr int most_terms = 10'000'000;

// From here on, the terms that stirling_correction leaves out are below rounding.
constexpr double stirling_threshold = 15;

// exp(-x) underflows a little beyond this argument.
constexpr double largest_exp_argument = 700;

// 0! to 170!, the last that is finite. std::tgamma misses even those that a double holds exactly.
constexpr auto factorials = [] {
    std::array<double, 171> table{1};
    long double product = 1;
    for (std::size_t n = 1; n < table.size(); ++n) table[n] = static_cast<double>(product *= n);
    return table;
}();

// ln Gamma(a) - ((a - 1/2) ln a - a + ln sqrt(2 pi)), by DLMF 5.11.1.
double stirling_correction(double a) {
    constexpr double series[] = {-691.0 / 360360, 1.0 / 1188, -1.0 / 1680, 1.0 / 1260, -1.0 / 360, 1.0 / 12};
    return horner(series, std::size(series), 1 / (a * a)) / a;
}

// x^a exp(-x) / Gamma(a + 1). For a large a the three huge factors cancel on paper, not in floating point.
double poisson_term(double x, double a) {
    if (a < stirling_threshold) {
        const double numerator =
            x < largest_exp_argument ? std::pow(x, a) * std::exp(-x) : std::exp(a * std::log(x) - x);
        return numerator / qv_gamma(a + 1);
    }
    const double excess = (x - a) / a;
    const double log_ratio = excess > -0.5 ? std::log1p(excess) : std::log(x / a);
    return std::exp(a * (log_ratio - excess) - stirling_correction(a)) / std::sqrt(2 * std::numbers::pi * a);
}

struct FractionTerm {
    double numerator;
    double denominator;
};

// b0 + a1 / (b1 + a2 / (b2 + ...)), where term(n) gives an and bn; NaN when it does not converge. The modified method
// of Lentz carries ratios of successive convergents, which cannot overflow.
template <class Terms>
double continued_fraction(double b0, Terms term) {
    const auto nonzero = [](double x) { return x == 0 ? DBL_MIN / DBL_EPSILON : x; };
    double value = nonzero(b0);
    double numerator_ratio = value;
    double denominator_ratio = 0;
    for (int n = 1; n <= most_terms; ++n) {
        const FractionTerm next = term(n);
        numerator_ratio = nonzero(next.denominator + next.numerator / numerator_ratio);
        denominator_ratio = 1 / nonzero(next.denominator + next.numerator * denominator_ratio);
        const double factor = numerator_ratio * denominator_ratio;
        value *= factor;
        if (!(std::fabs(factor - 1) > DBL_EPSILON)) return value;
    }
    return qv_nan();
}

// P(a, x) / poisson_term(x, a) for x < a + 1, by DLMF 8.7.1.
double lower_gamma_series(double x, double a) {
    double term = 1;
    double sum = 1;
    for (int n = 1; n <= most_terms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (term <= DBL_EPSILON / 2 * sum) return sum;
    }
    return qv_nan();
}

// (1 - P(a, x)) / poisson_term(x, a) for x >= a + 1, by the even part of DLMF 8.9.2.
double upper_gamma_fraction(double x, double a) {
    return a / continued_fraction(x - a + 1, [=](double n) { return FractionTerm{n * (a - n), x - a + 1 + 2 * n}; });
}

// I_x(a, b) with y = 1 - x, by DLMF 8.17.22, which converges fast for x < (a + 1) / (a + b + 2).
double beta_fraction(double x, double y, double a, double b) {
    const double c = a + b;
    // This is x^a y^b / (a B(a, b)) for any scale; with the scale c each term is near its peak and so in range.
    const double scale = std::max(c, 1.0);
    const double factor = poisson_term(scale * x, a) * (poisson_term(scale * y, b) / poisson_term(scale, c)) * (b / c);
    const auto term = [=](int n) {
        const double m = n / 2;
        const double first = n % 2 == 0 ? m : -(a + m);
        const double second = n % 2 == 0 ? b - m : c + m;
        return FractionTerm{first / (a + (n - 1)) * (second / (a + n)) * x, 1};
    };
    return factor == 0 ? 0 : factor / continued_fraction(1, term);
}

}  // namespace

double qv_gamma(double x) {
    if (std::isfinite(x) && is_whole(x)) {
        if (x < 0) return qv_inf();
        if (x >= 1 && x <= factorials.size()) return factorials[static_cast<int>(x) - 1];
    }
    return std::tgamma(x);
}

// std::lgamma would write the sign to a global variable.
double qv_gammaln(double x) {
    int sign_of_gamma = 0;
    return x < 0 ? qv_nan() : ::lgamma_r(x, &sign_of_gamma);
}

double qv_gammainc(double x, double a) {
    if (!(x >= 0 && a >= 0)) return qv_nan();
    if (std::isinf(x)) return 1;
    if (x == 0 || std::isinf(a)) return 0;
    const double factor = poisson_term(x, a);
    if (factor == 0) return x > a;
    if (x - a < 1) return std::min(factor * lower_gamma_series(x, a), 1.0);
    return 1 - factor * upper_gamma_fraction(x, a);
}

double qv_beta(double z, double w) {
    if (!(z >= 0 && w >= 0)) return qv_nan();
    const double small = std::fabs(std::min(z, w));
    const double large = std::max(z, w);
    const double sum = z + w;
    if (large < stirling_threshold) return qv_gamma(large) / qv_gamma(sum) * qv_gamma(small);
    // ln Gamma(large) - ln Gamma(sum) by Stirling's formula, in which the leading terms cancel on paper.
    const double log_ratio = small * (1 - std::log(sum)) - (large - 0.5) * std::log1p(small / large) +
                             (stirling_correction(large) - stirling_correction(sum));
    return std::exp(qv_gammaln(small) + log_ratio);
}

double qv_betainc(double x, double a, double b) {
    if (x == 0 && a > 0) return 0;
    if (!(x > 0 && x <= 1 && a >= 0 && b >= 0)) return qv_nan();
    if (x == 1) return b > 0 ? 1 : qv_nan();
    // A zero or infinite parameter puts all the weight at one end.
    const bool weight_at_0 = a == 0 || std::isinf(b);
    const bool weight_at_1 = b == 0 || std::isinf(a);
    if (weight_at_0 || weight_at_1) return weight_at_0 && weight_at_1 ? qv_nan() : weight_at_0;
    const double value = x < (a + 1) / (a + b + 2) ? beta_fraction(x, 1 - x, a, b) : 1 - beta_fraction(1 - x, x, b, a);
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace arraxis
