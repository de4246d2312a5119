// Elliptic functions and integrals by the arithmetic-geometric mean (Abramowitz and Stegun, 16.4 and 17.6).
#include <array>
#include <cfloat>
#include <numbers>

#include "arraxis/scalar.h"

inline namespace arraxis {
namespace {

constexpr int most_means = 32;

// The two means and half the difference of the previous two, which vanishes quadratically.
struct Means {
    double arithmetic;
    double geometric;
    double gap;

    Means next() const {
        return {(arithmetic + geometric) / 2, std::sqrt(arithmetic * geometric), (arithmetic - geometric) / 2};
    }
};

Means first_means(double m) { return {1, std::sqrt(1 - m), std::sqrt(m)}; }

// The angle whose sine is sn(u, m), for 0 <= m < 1.
double amplitude(double u, double m) {
    std::array<Means, most_means> means{first_means(m)};
    int last = 0;
    for (; means[last].gap > DBL_EPSILON && last + 1 < most_means; ++last) means[last + 1] = means[last].next();
    double angle = std::ldexp(means[last].arithmetic * u, last);
    for (int k = last; k >= 1; --k) {
        angle = (std::asin(means[k].gap * std::sin(angle) / means[k].arithmetic) + angle) / 2;
    }
    return angle;
}

}  // namespace

void qv_ellipj(double u, double m, double* sn, double* cn, double* dn) {
    if (!(m >= 0 && m <= 1)) {
        *sn = *cn = *dn = qv_nan();
    } else if (m == 1) {
        *sn = std::tanh(u);
        *cn = *dn = qv_sech(u);
    } else {
        const double angle = amplitude(u, m);
        const double cosine = std::cos(angle);
        *sn = std::sin(angle);
        *cn = cosine;
        // This is 1 - m sn^2, without the cancellation for m near 1.
        *dn = m == 0 ? 1 : std::sqrt(1 - m + m * cosine * cosine);
    }
}

void qv_ellipke(double m, double* k, double* e) {
    if (m == 1) {
        *k = qv_inf();
        *e = 1;
        return;
    }
    Means means = first_means(m);
    double sum = m;
    for (int n = 1; n <= most_means; ++n) {
        means = means.next();
        const double term = std::ldexp(means.gap * means.gap, n);
        sum += term;
        if (term <= DBL_EPSILON * means.arithmetic * means.arithmetic) break;
    }
    const double first_kind = std::numbers::pi / (2 * means.arithmetic);
    *k = first_kind;
    *e = (1 - sum / 2) * first_kind;
}

}  // namespace arraxis
