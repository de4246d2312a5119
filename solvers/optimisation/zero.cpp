// A zero of a function of one variable (Brent, "Algorithms for Minimization without Derivatives", chapter 4).
#include <cmath>
#include <optional>
#include <utility>

#include "arraxis/optimisation.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "core/report.h"
#include "solvers/user_function.h"

// Finds a zero by shrinking an interval over which the function changes sign. The shorter fzero
// overloads add default arguments and pass on to the last one, which branches on the size of x:
// one element starts a widening search for a sign change, two elements are the interval itself.
// Both ways end in zero_between, which samples the function at each point that Bracket proposes
// and narrows the bracket by the result, until it is as small as the resolution.
inline namespace arraxis {
namespace {

constexpr int most_iterations = 10000;

// Zero counts as not positive, so 0 and -1 have the same sign but 0 and 1 do not; callers
// therefore deal with zero ends before they ask.
bool same_sign(FunctionSample a, FunctionSample b) { return (a.value > 0) == (b.value > 0); }

// The function changes sign between `best` and `opposite`.
class Bracket {
public:
    Bracket(FunctionSample a, FunctionSample b) : previous_(a), best_(b) {
        // This gives opposite_ its first value, which put_best_first then compares, so the order
        // matters.
        restart();
        put_best_first();
    }

    FunctionSample best() const { return best_; }
    // Signed: negative when the opposite end lies to the left, so that adding it to best_.x always
    // moves into the bracket.
    double half_width() const { return (opposite_.x - best_.x) / 2; }

    // Interpolates where that promises to be faster than bisection, and moves by at least the resolution.
    double next_point(double resolution) {
        if (const std::optional<double> step = interpolation_step(resolution)) {
            // The last step becomes the earlier one, so the next call measures its interpolation
            // against the step before the last.
            earlier_step_ = std::exchange(step_, *step);
        } else {
            earlier_step_ = step_ = half_width();
        }
        if (std::fabs(step_) > resolution) return best_.x + step_;
        // A shorter move would hardly differ from the best point, so it is raised to the
        // resolution, towards the opposite end: from 1 with the opposite end at 2 and a resolution
        // of 0.001, to 1.001.
        return half_width() > 0 ? best_.x + resolution : best_.x - resolution;
    }

    void narrow(FunctionSample sample) {
        previous_ = std::exchange(best_, sample);
        // With the opposite end negative at 1 and the best positive at 2, a negative sample at 1.5
        // leaves the change of sign between 1.5 and 2, so the old best becomes the opposite end.
        if (same_sign(best_, opposite_)) restart();
        put_best_first();
    }

private:
    void restart() {
        opposite_ = previous_;
        earlier_step_ = step_ = best_.x - previous_.x;
    }

    void put_best_first() {
        if (std::fabs(best_.value) <= std::fabs(opposite_.value)) return;
        std::swap(best_, opposite_);
        // Now previous_ and opposite_ coincide, which makes the next interpolation a secant.
        previous_ = opposite_;
    }

    // The step p / q of the secant through two points, or of inverse quadratic interpolation through three.
    std::optional<double> interpolation_step(double resolution) const {
        // The caller stops at a best value of 0, so passing this test also means that the previous
        // value is not 0 and can divide.
        if (std::fabs(earlier_step_) < resolution || std::fabs(best_.value) > std::fabs(previous_.value)) return {};
        const double half = half_width(), s = best_.value / previous_.value;
        // From (1, -1) with the other end (2, 2): half = 0.5, s = -0.5, p = -0.5 and q = 1.5,
        // which ends as a step of 1/3, to 4/3.
        double p = 2 * half * s, q = 1 - s;
        if (previous_.x != opposite_.x) {
            const double t = previous_.value / opposite_.value, r = best_.value / opposite_.value;
            p = s * (2 * half * t * (t - r) - (best_.x - previous_.x) * (r - 1));
            q = (t - 1) * (r - 1) * (s - 1);
        }
        // The step is minus the quotient so far; the sign goes into q so that p is not negative in
        // the tests below.
        if (p > 0) q = -q;
        p = std::fabs(p);
        // Keeps the step under three quarters of the way to the opposite end, and refuses one that
        // leads away from it. Equal values give q = 0, which fails here before anything is divided
        // by it.
        const bool well_inside = 2 * p < 3 * half * q - std::fabs(resolution * q);
        // Steps must fall below half the one before the last, or else bisection takes over from a
        // slow interpolation.
        const bool shrinking = p < std::fabs(0.5 * earlier_step_ * q);
        return well_inside && shrinking ? std::optional(p / q) : std::nullopt;
    }

    FunctionSample previous_, best_, opposite_{};
    double step_ = 0, earlier_step_ = 0;
};

double zero_between(ScalarFunction& f, double first, double second, double tolerance) {
    const FunctionSample a = f.sample(first), b = f.sample(second);
    if (!std::isfinite(a.value) || !std::isfinite(b.value)) return ieee_nan;
    if (a.value == 0) return a.x;
    if (b.value == 0) return b.x;
    if (same_sign(a, b)) {
        report("fzero: function must have opposite signs at interval points");
        return ieee_nan;
    }

    Bracket bracket(a, b);
    for (int iteration = 1;; ++iteration) {
        const FunctionSample best = bracket.best();
        const double resolution = 2 * machine_eps * std::fabs(best.x) + tolerance;
        if (std::fabs(bracket.half_width()) <= resolution || best.value == 0) return best.x;
        if (iteration == most_iterations) {
            warning("fzero: maximum number of iterations exceeded");
            return best.x;
        }
        const FunctionSample sample = f.sample(bracket.next_point(resolution));
        if (!std::isfinite(sample.value)) return ieee_nan;
        bracket.narrow(sample);
    }
}

// What the search for an interval gives when it meets this sample, if that ends it.
std::optional<double> search_result(FunctionSample sample) {
    if (sample.value == 0) return sample.x;
    if (std::isfinite(sample.value)) return std::nullopt;
    report("fzero: non-finite function value encountered while searching for interval");
    return ieee_nan;
}

// Widens an interval around the start until the function has opposite signs at its ends.
double zero_near(ScalarFunction& f, double start, double tolerance) {
    constexpr double first_reach = 0.01, widening = 1.3;
    // One percent of the start, or 0.01 where the start is 0 or tiny. From 5 the reach is 0.05,
    // widened to 0.065 before use, so the first real interval is 4.935 to 5.065.
    double reach = std::fabs(first_reach * start) >= machine_realmin ? first_reach * start : first_reach;
    FunctionSample a{start, 0}, b{start, 0};
    do {
        for (FunctionSample* end : {&b, &a}) {
            *end = f.sample(end->x);
            if (const std::optional<double> result = search_result(*end)) return *result;
        }
        // The first pass has both ends at the start and so cannot leave here; it only tests the
        // start itself.
        if (!same_sign(a, b)) return zero_between(f, a.x, b.x, tolerance);
        reach *= widening;
        a.x = start - reach;
        b.x = start + reach;
    } while (std::isfinite(reach));
    report("fzero: could not find a change-sign interval");
    return ieee_nan;
}

}  // namespace

M<double> fzero(const M<double>& f, const M<double>& x) { return fzero(f, x, zero_M); }

M<double> fzero(const M<double>& f, const M<double>& x, const M<double>& tolerance) {
    return fzero(f, x, tolerance, zero_M);
}

M<double> fzero(const M<double>& f, const M<double>& x, const M<double>& tolerance, const M<double>& trace) {
    return fzero(f, x, tolerance, trace, nop_MM);
}

M<double> fzero(M<double> f, M<double> x, M<double> tolerance, const M<double>&, const M<M<double>>& parameters) {
    std::optional<ScalarFunction> function = scalar_function(f, parameters);
    if (!function) return x_M;
    const double asked = first_value_or(tolerance, 0);
    // A tolerance that is 0, negative or NaN gives this tiny one, which leaves the resolution to
    // its part relative to x.
    const double allowed = asked > 0 ? asked : 10 * machine_realmin;
    if (x.size() == 1) return zero_near(*function, first_value(x), allowed);
    if (x.size() == 2) return zero_between(*function, first_value(x), element_at(x, 1).real(), allowed);
    report("fzero: initial guess x must be a scalar or interval");
    return ieee_nan;
}

}  // namespace arraxis
