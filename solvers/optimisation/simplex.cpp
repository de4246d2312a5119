// A minimum of a function of several variables, by the simplex method of Nelder and Mead.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "arraxis/console.h"
#include "arraxis/optimisation.h"
#include "core/arrays.h"
#include "core/report.h"
#include "core/scratch.h"
#include "solvers/optimisation/options.h"
#include "solvers/user_function.h"

// Moves a simplex of n + 1 vertices downhill until it is small or the step limit is spent.
// simplex_search repeats Simplex::step, which reflects the worst vertex through the centroid of
// the others and leaves the outcome to advance or retreat. The points share one buffer and are
// reached as spans, so writing to a vertex changes the simplex in place. ranking_ is renewed only
// at the end of a step; until then best() and worst() keep naming the same vertices, which the
// helpers rely on.
inline namespace arraxis {
namespace {

constexpr int default_steps_per_variable = 300;

using Point = std::span<double>;

struct SimplexSettings {
    bool trace;
    double distance_tolerance;  // between the best vertex and the worst
    double extent_tolerance;
    int step_limit;
};

struct Ranking {
    int best = 0, second_best = 0, second_worst = 0, worst = 0;
};

// Of equal values the first counts. The best and the worst vertex always differ.
Ranking rank(const std::vector<double>& values) {
    const int count = static_cast<int>(values.size());
    Ranking ranking;
    auto& [best, second_best, second_worst, worst] = ranking;
    for (int k = 1; k < count; ++k) {
        if (values[k] < values[best]) best = k;
        if (values[k] > values[worst]) worst = k;
    }
    // Equal values throughout leave both at 0.
    if (worst == best) worst = count - 1;
    // These seeds are already right when there are only two vertices. With the values 3, 1 and 2
    // the best is 1 and the worst 0, and index 2 becomes both second_best and second_worst.
    second_best = worst;
    second_worst = best;
    for (int k = 0; k < count; ++k) {
        if (k != best && values[k] < values[second_best]) second_best = k;
        if (k != worst && values[k] > values[second_worst]) second_worst = k;
    }
    return ranking;
}

double simplex_value(const UserFunction& f, Point point) {
    const M<double> result = f({row_of(point)});
    if (result.size() == 0) report("fmins: function returned empty result");
    return first_value_or(result, 0);
}

double distance(Point a, Point b) {
    double largest = 0;
    for (std::size_t k = 0; k < a.size(); ++k) largest = std::max(largest, std::fabs(a[k] - b[k]));
    return largest;
}

// point = weight a + (1 - weight) b.
void blend(double weight, Point a, Point b, Point point) {
    // Working coordinate by coordinate lets point be the same as a or b, as the shrinking in
    // retreat needs. A weight of 2 reflects b through a.
    for (std::size_t k = 0; k < point.size(); ++k) point[k] = weight * a[k] + (1 - weight) * b[k];
}

// The coordinate in which a vertex of the first simplex differs from the start.
double displaced(double x, double least_offset) {
    const double moved = std::fabs(x) > 0 ? 1.05 * x : 0.00025;
    // x = 0.001 would move by only 0.00005; with a least offset of 0.00025 it becomes 0.00125
    // instead.
    if (!(std::fabs(moved - x) < least_offset)) return moved;
    return x < 0 ? x - least_offset : x + least_offset;
}

class Simplex {
public:
    Simplex(const UserFunction& f, Point start, double least_offset)
        : f_(f), n_(static_cast<int>(start.size())), points_((n_ + 1 + work_points) * start.size()), values_(n_ + 1) {
        for (int k = 0; k <= n_; ++k) {
            std::ranges::copy(start, vertex(k).begin());
            // Vertex 0 stays at the start and vertex k differs from it in coordinate k - 1 only,
            // so the simplex extends in all n directions.
            if (k > 0) vertex(k)[k - 1] = displaced(start[k - 1], least_offset);
            values_[k] = simplex_value(f_, vertex(k));
        }
        ranking_ = rank(values_);
    }

    Point best() const { return vertex(ranking_.best); }
    Point worst() const { return vertex(ranking_.worst); }

    // Measured from the vertex that began as the start.
    double simplex_extent() const {
        double extent = 0;
        for (int k = 1; k <= n_; ++k) extent = std::max(extent, distance(vertex(k), vertex(0)));
        return extent;
    }

    // Gives the line that traces the step.
    const char* step() {
        find_centroid();
        // The reflection is 2 * centroid - worst: a worst coordinate of 0 and a centroid of 3 give
        // 6.
        const double value = try_point(2, centroid(), worst(), reflection());
        const char* kind = value < values_[ranking_.second_worst] ? advance(value) : retreat(value);
        ranking_ = rank(values_);
        return kind;
    }

private:
    static constexpr int work_points = 3;

    Point vertex(int k) const { return {points_.at(static_cast<std::size_t>(k) * n_), static_cast<std::size_t>(n_)}; }
    Point centroid() const { return vertex(n_ + 1); }
    Point reflection() const { return vertex(n_ + 2); }
    Point trial() const { return vertex(n_ + 3); }

    // Of all vertices but the worst.
    void find_centroid() {
        const Point sum = centroid();
        std::ranges::fill(sum, 0.0);
        for (int k = 0; k <= n_; ++k) std::ranges::transform(sum, vertex(k), sum.begin(), std::plus());
        // For the coordinates 1, 2 and 6, with 6 the worst, this is (9 - 6) / 2 = 1.5.
        for (int k = 0; k < n_; ++k) sum[k] = (sum[k] - worst()[k]) / n_;
    }

    double try_point(double weight, Point a, Point b, Point point) const {
        blend(weight, a, b, point);
        return simplex_value(f_, point);
    }

    void replace_worst(Point point, double value) {
        std::ranges::copy(point, worst().begin());
        values_[ranking_.worst] = value;
    }

    const char* advance(double reflected) {
        // Expansion is tried when the reflection is no worse than the second best vertex; it need
        // not beat the best.
        const bool promising = !(values_[ranking_.second_best] < reflected);
        if (promising) {
            // This lies twice as far from the centroid: a centroid of 3 and a reflection of 6 give
            // 9.
            const double expanded = try_point(2, reflection(), centroid(), trial());
            if (expanded < reflected) {
                replace_worst(trial(), expanded);
                return "expand\n";
            }
        }
        replace_worst(reflection(), reflected);
        return "reflect\n";
    }

    const char* retreat(double reflected) {
        // If the reflection takes the worst vertex's place, the contraction below starts from it:
        // with the worst at 0, the centroid at 3 and the reflection at 6, the trial is at 4.5
        // instead of 1.5. The centroid stays right, as it leaves this vertex out.
        if (reflected < values_[ranking_.worst]) replace_worst(reflection(), reflected);
        const double contracted = try_point(0.5, centroid(), worst(), trial());
        if (contracted < values_[ranking_.worst]) {
            replace_worst(trial(), contracted);
            return "contract inside\n";
        }
        for (int k = 0; k <= n_; ++k) {
            // Each vertex moves halfway to the best, which stays put, at the cost of n function
            // calls.
            if (k != ranking_.best) values_[k] = try_point(0.5, vertex(k), best(), vertex(k));
        }
        return "shrink\n";
    }

    const UserFunction& f_;
    // n_ must stay ahead of points_ and values_, whose initialisers use it.
    int n_;
    scratch_buffer_t<double> points_;  // the n + 1 vertices, then the work points
    std::vector<double> values_;
    Ranking ranking_;
};

// Overwrites the point, of at least one coordinate, with the best one found.
void simplex_search(const UserFunction& f, Point point, const SimplexSettings& settings) {
    // A first simplex within the tolerances would pass for one that has converged.
    Simplex simplex(f, point, 2.5 * std::max(settings.distance_tolerance, settings.extent_tolerance));
    for (int step = 0; step < settings.step_limit && simplex.simplex_extent() > settings.extent_tolerance; ++step) {
        // Both stopping tests look at the positions of the vertices, not at the function's values.
        if (distance(simplex.worst(), simplex.best()) < settings.distance_tolerance) break;
        const char* kind = simplex.step();
        if (settings.trace) qv_print(kind);
    }
    std::ranges::copy(simplex.best(), point.begin());
}

}  // namespace

M<double> fmins(const M<double>& f, const M<double>& x) { return fmins(f, x, nop_M); }

M<double> fmins(const M<double>& f, const M<double>& x, const M<double>& options) {
    return fmins(f, x, options, nop_M, nop_MM);
}

M<double> fmins(M<double> f, M<double> x, M<double> options, M<double>, const M<M<double>>& parameters) {
    // A double keeps n * n from overflowing an int. The bound below covers the n * (n + 4)
    // coordinates of the points and the n + 1 values.
    const double n = x.size();
    if (n == 0) return {};
    if (error_too_large(n * n + 7 * n + 1)) return x_M;
    const SimplexSettings settings{
        .trace = tracing(options),
        .distance_tolerance = search_tolerance(options, SearchOption::distance_tolerance),
        .extent_tolerance = search_tolerance(options, SearchOption::extent_tolerance),
        .step_limit = step_limit(options, default_steps_per_variable * x.size()),
    };
    return unwinding_refusals([&] {
        x.getfull();
        // The search overwrites point, which gives the result the shape of x.
        const M<double> point = reshaped(row_of(real_parts(x)), shape_of(x));
        simplex_search({f, parameters}, real_parts(point), settings);
        return point;
    });
}

M<double> fmins(M<double> f, M<double> x, M<double> options, M<double> gradient, const M<M<double>>& parameters, i_o_t,
                Mr<double> xmin, Mr<double> opts) {
    xmin = fmins(f, x, options, gradient, parameters);
    opts = zero_M;
    return x_M;
}

}  // namespace arraxis
