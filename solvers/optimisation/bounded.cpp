// A minimum of a function of one variable (Brent, "Algorithms for Minimization without Derivatives", chapter 5).
#include <cmath>
#include <optional>
#include <utility>

#include "arraxis/optimisation.h"
#include "core/arrays.h"
#include "core/machine.h"
#include "solvers/optimisation/options.h"
#include "solvers/user_function.h"

// Searches an interval for a minimum by shrinking it around the best point found. minimum_between
// alternates next_point, a call of the function and narrow, in that order, since next_point judges
// its parabola by the three points narrow kept and by the steps it recorded itself. The search
// stops when the interval is tight around the best point or the limit is spent, and returns that
// point in both cases; a value that is not finite gives NaN instead.
inline namespace arraxis {
namespace {

constexpr int default_step_limit = 1000;
constexpr double golden_section = 0.3819660112501051;  // (3 - sqrt(5)) / 2

// An interval around a minimum, with the three best points found in it.
class Enclosure {
public:
    Enclosure(double low, double high, FunctionSample first)
        : low_(low), high_(high), best_(first), second_(first), third_(first) {}

    double best_point() const { return best_.x; }

    // True when both ends are within the distance of the best point. For 0 and 4 with the best at
    // 1, the offset and half the width add up to 1 + 2 = 3, the distance to the far end.
    bool is_within(double distance) const { return std::fabs(best_.x - middle()) <= distance - (high_ - low_) / 2; }

    // The vertex of a parabola where that can be trusted, else a golden section of the longer side. The point keeps
    // the resolution away from the best one.
    double next_point(double resolution) {
        const bool towards_high = best_.x < middle();
        if (const std::optional<double> step = parabolic_step(resolution)) {
            const double x = best_.x + *step;
            const bool near_an_end = x - low_ < 2 * resolution || high_ - x < 2 * resolution;
            earlier_step_ = std::exchange(step_, !near_an_end ? *step : towards_high ? resolution : -resolution);
        } else {
            // From 0 to 10 with the best at 3 the longer side is 7, and the next point is 3 +
            // 0.382 * 7, or about 5.67.
            earlier_step_ = (towards_high ? high_ : low_) - best_.x;
            step_ = golden_section * earlier_step_;
        }
        if (std::fabs(step_) >= resolution) return best_.x + step_;
        return step_ > 0 ? best_.x + resolution : best_.x - resolution;
    }

    void narrow(FunctionSample sample) {
        // With 0 to 10 and the best at 4, a better sample at 6 leaves 4 to 10 and a worse one 0 to
        // 6. An equal value counts as better.
        if (sample.value <= best_.value) {
            (sample.x < best_.x ? high_ : low_) = best_.x;
            third_ = std::exchange(second_, std::exchange(best_, sample));
            return;
        }
        (sample.x < best_.x ? low_ : high_) = sample.x;
        // At first all three points coincide, and such a copy gives way to a new point whatever
        // its value.
        if (sample.value <= second_.value || second_.x == best_.x) {
            third_ = std::exchange(second_, sample);
        } else if (sample.value <= third_.value || third_.x == best_.x || third_.x == second_.x) {
            third_ = sample;
        }
    }

private:
    double middle() const { return (low_ + high_) / 2; }

    // The step p / q to the vertex of the parabola through the three points.
    std::optional<double> parabolic_step(double resolution) const {
        if (std::fabs(earlier_step_) <= resolution) return std::nullopt;
        const double to_second = best_.x - second_.x, to_third = best_.x - third_.x;
        const double r = to_second * (best_.value - third_.value), s = to_third * (best_.value - second_.value);
        const double numerator = to_third * s - to_second * r;
        // The sign goes into p so that the tests below can multiply by q instead of dividing.
        // Three points on a line give q = 0, which fails the shrinking test.
        const double p = s > r ? -numerator : numerator, q = 2 * std::fabs(s - r);
        // The step must be less than half the one before last, or parabolas could go on without
        // closing in.
        const bool shrinking = std::fabs(p) < std::fabs(0.5 * q * earlier_step_);
        const bool inside = p > q * (low_ - best_.x) && p < q * (high_ - best_.x);
        return shrinking && inside ? std::optional(p / q) : std::nullopt;
    }

    double low_, high_;
    FunctionSample best_, second_, third_;
    double step_ = 0, earlier_step_ = 0;
};

double minimum_between(ScalarFunction& f, double low, double high, double tolerance, int limit) {
    const FunctionSample first = f.sample(low + golden_section * (high - low));
    if (!std::isfinite(first.value)) return ieee_nan;
    Enclosure enclosure(low, high, first);
    for (int step = 0; step < limit; ++step) {
        // Near a minimum a smooth function is so flat that points closer than about the square
        // root of machine_eps, relative to x, can hardly be told apart by value. The positive
        // tolerance keeps the resolution above 0 when x is 0.
        const double resolution = std::sqrt(machine_eps) * std::fabs(enclosure.best_point()) + tolerance / 3;
        if (enclosure.is_within(2 * resolution)) break;
        const FunctionSample sample = f.sample(enclosure.next_point(resolution));
        if (!std::isfinite(sample.value)) return ieee_nan;
        enclosure.narrow(sample);
    }
    return enclosure.best_point();
}

}  // namespace

M<double> fmin(const M<double>& f, const M<double>& x1, const M<double>& x2) { return fmin(f, x1, x2, nop_M, nop_MM); }

M<double> fmin(M<double> f, M<double> x1, M<double> x2, M<double> options, const M<M<double>>& parameters) {
    double low = first_value(x1), high = first_value(x2);
    if (high < low) std::swap(low, high);
    std::optional<ScalarFunction> function = scalar_function(f, parameters);
    if (!function) return x_M;
    return minimum_between(*function, low, high, search_tolerance(options, SearchOption::distance_tolerance),
                           step_limit(options, default_step_limit));
}

M<double> fmin(M<double> f, M<double> x1, M<double> x2, M<double> options, const M<M<double>>& parameters, i_o_t,
               Mr<double> xmin, Mr<double> opts) {
    xmin = fmin(f, x1, x2, options, parameters);
    opts = zero_M;
    return x_M;
}

}  // namespace arraxis
