// Setting up a Runge-Kutta solver, its steps and the control of their size.
#include <algorithm>
#include <utility>

#include "core/machine.h"
#include "solvers/ode/runge_kutta.h"

// Sets up the solver and moves it forward by one accepted step per successful call of CT. There,
// aim_step fits the step to the end, rk_take_step evaluates the stages and the error, and
// reject_step or accept_step picks the next size. Apart from h, attempts write only to other_y,
// the stages and the work vectors, so t, y and yp stay those of the step's start until accept_step
// replaces them. A last_h of zero marks a solver that has not stepped.
inline namespace arraxis {
namespace {

constexpr double rounding_level = 10 * (machine_eps / 2);
constexpr double tiny = 0x1p-511;  // the square root of machine_realmin
constexpr double loosest_tolerance = 0.01;

constexpr double safety = 0.8;
constexpr double most_growth = 2, most_shrinkage = 1 / most_growth;

// The first step may be far off the scale of the problem, and so may change faster.
constexpr double most_first_growth = 8, most_first_shrinkage = 1 / most_first_growth;
constexpr double growth_worth_retrying = 4;

// The attempts at one step.
struct Attempt {
    bool probing;    // the first stages test whether the step is on scale
    bool enlarging;  // a success that allows a much longer step is tried again
    bool failed_before = false;
    bool reaches_end = false;
    double smallest_step = 0;
    double error = 0;
};

double closest_nodes(const RungeKuttaPair& pair) {
    double distance = 1;
    for (int a = 0; a < pair.stages; ++a) {
        for (int b = 0; b < a; ++b) {
            // Equal nodes are passed over, as a distance of 0 would make SETUP divide by zero.
            // Nodes 0, 0.5, 0.75 and 1 give 0.25.
            if (pair.nodes[a] != pair.nodes[b]) distance = std::min(distance, std::fabs(pair.nodes[a] - pair.nodes[b]));
        }
    }
    return distance;
}

void allocate_vectors(RungeKutta& rk) {
    rk.yp = rk.other_y = rk.slope = rk.lower_slope = rk.weights = StateVector(rk.y.size());
    rk.stages.assign(rk.pair.stages + (rk.pair.interpolant == Interpolant::extension ? extension_stages : 0), rk.yp);
}

// The weights and the error measures below are of elements, whose first numbers in a state they occupy.
void weigh_by_solution(RungeKutta& rk) {
    for (int k = 0; k < rk.context.elements(); ++k) {
        rk.weights[k] = std::max(rk.threshold, rk.context.magnitude(rk.y, k));
    }
}

// Shortens the first step to what the initial slope suggests.
void choose_first_step(RungeKutta& rk) {
    weigh_by_solution(rk);
    double rate = 0;
    for (int k = 0; k < rk.context.elements(); ++k) {
        if (rk.context.magnitude(rk.y, k) != 0) rate = std::max(rate, rk.context.magnitude(rk.yp, k) / rk.weights[k]);
    }
    // With a tolerance of 0.001 and an error order of 2 the exponent is 1/3 and the allowed change
    // 0.1; a rate of 5 then limits h to 0.02.
    const double allowed_change = std::pow(rk.context.relative_tolerance, rk.pair.error_exponent());
    if (rk.h * rate > allowed_change) rk.h = allowed_change / rate;
    rk.h = std::max(rk.h, rk.smallest_step(rk.t, rk.end));
}

// Aims the step at the end when that is near, in one step or two equal ones. False when the step is too small.
bool aim_step(RungeKutta& rk, Attempt& attempt) {
    const auto reaches_end = [&](double step) { return (rk.t + step - rk.end) * rk.direction >= 0; };
    rk.h = std::copysign(rk.h, rk.direction);
    attempt.reaches_end = reaches_end(rk.h);
    if (attempt.reaches_end) {
        rk.h = rk.end - rk.t;
    } else if (reaches_end(2 * rk.h)) {
        // Two equal steps avoid a tiny last one: from 0 to 1 with h = 0.7, this takes 0.5. The
        // remainder is at most 2 * h, so the step never gets longer here.
        rk.h = (rk.end - rk.t) / 2;
    }
    attempt.smallest_step = rk.smallest_step(rk.t, rk.t + rk.h);
    return std::fabs(rk.h) >= attempt.smallest_step;
}

// The largest component of h * slope, relative to the mean size of that component over the step.
double relative_error(const RungeKutta& rk) {
    const ode_context& context = rk.context;
    double error = 0;
    for (int k = 0; k < context.elements(); ++k) {
        const double mean = 0.5 * (context.magnitude(rk.y, k) + context.magnitude(rk.other_y, k));
        const double size = larger_or_nan(mean, rk.threshold);
        // std::max would drop a NaN here, and CT could then take a broken step for an accurate
        // one.
        error = larger_or_nan(error, std::fabs(rk.h) * context.magnitude(rk.slope, k) / size);
    }
    return error;
}

double rk_early_error(RungeKutta& rk) {
    rk.combine_stages(*rk.pair.early_error, rk.slope);
    return relative_error(rk);
}

// Estimates a Lipschitz constant from one stage, and shortens a step that lies outside the region of stability.
bool rk_cutback_test(RungeKutta& rk, double stage_t, const StateVector& stage) {
    const double span = std::fabs(rk.end - rk.t);
    double size = std::max(std::fabs(rk.t), std::fabs(stage_t)) / span;
    double argument_change = std::fabs(stage_t - rk.t) / span;
    double slope_change = 0;
    const ode_context& context = rk.context;
    for (int k = 0; k < context.elements(); ++k) {
        const double other = context.magnitude(rk.other_y, k);
        const double weight = rk.weights[k] = std::max(rk.weights[k], other);
        size = std::max({size, context.magnitude(rk.y, k) / weight, other / weight});
        argument_change = std::max(argument_change, context.distance(rk.other_y, rk.y, k) / weight);
        slope_change = std::max(slope_change, context.distance(stage, rk.yp, k) / weight);
    }
    // slope_change / argument_change estimates the constant, and multiplying avoids a division by
    // zero. With a radius of 2, changes of 0.1 in the argument and 5 in the slope, and h = 0.1,
    // stable is 0.2 and actual 0.5, so h becomes 0.04.
    const double stable = rk.pair.stability_radius * argument_change, actual = std::fabs(rk.h) * slope_change;
    if (!(argument_change > rounding_level * size && actual > stable)) return false;
    rk.h *= std::clamp(stable / actual, most_first_shrinkage, most_shrinkage);
    return true;
}

enum class Stages { complete, too_inaccurate, cut_back };

Stages evaluate_stages(RungeKutta& rk, Attempt& attempt) {
    constexpr int last_probing_stage = 2;
    const RungeKuttaPair& pair = rk.pair;
    if (attempt.probing) weigh_by_solution(rk);
    for (int stage = 1; stage < pair.stages; ++stage) {
        rk.advance(rk.y, rk.h, pair.coupling[stage], rk.other_y);
        // By now all stages but the last two are known, so a step that fails here is spared two
        // evaluations.
        if (pair.early_error && stage == pair.stages - 2) {
            attempt.error = rk_early_error(rk);
            if (!(attempt.error <= rk.context.relative_tolerance)) return Stages::too_inaccurate;
        }
        // rk.t + rk.h may round to either side of the end, so the end itself is used.
        const double t = attempt.reaches_end && pair.nodes[stage] == 1 ? rk.end : rk.t + rk.h * pair.nodes[stage];
        ode_derivative(rk.context, t, rk.other_y, rk.stages[stage]);
        const bool probes = attempt.probing && stage <= last_probing_stage && std::fabs(rk.h) > attempt.smallest_step;
        if (probes && rk_cutback_test(rk, t, rk.stages[stage])) return Stages::cut_back;
    }
    return Stages::complete;
}

// Tries a step of size h, which probing may shorten, and leaves the new solution in other_y.
void rk_take_step(RungeKutta& rk, Attempt& attempt) {
    Stages outcome;
    // Each cut at least halves h, and probing stops at the smallest step, so the loop ends.
    while ((outcome = evaluate_stages(rk, attempt)) == Stages::cut_back) {
        attempt.reaches_end = false;
        if (std::fabs(rk.h) <= attempt.smallest_step) {
            rk.h = attempt.smallest_step * rk.direction;
            attempt.probing = false;
        }
    }
    if (outcome == Stages::too_inaccurate) return;
    // advance leaves the weighted sum of the stages in slope. Subtracting lower_slope turns it
    // into the difference of the two solutions per unit of h, which relative_error expects, so
    // these lines must keep their order.
    rk.advance(rk.y, rk.h, rk.pair.solution_weights(), rk.other_y);
    rk.combine_stages(rk.pair.lower_order, rk.lower_slope);
    add_multiple(-1, rk.lower_slope, rk.slope);
    attempt.error = relative_error(rk);
}

void reject_step(RungeKutta& rk, Attempt& attempt) {
    const bool predictable = rk.has_stepped() && !attempt.failed_before && !std::isnan(attempt.error);
    const double predicted = safety * std::pow(rk.context.relative_tolerance / attempt.error, rk.pair.error_exponent());
    // An error of twice the tolerance with an exponent of 1/3 gives 0.8 * 0.79, or about 0.63. A
    // repeated failure, one before any accepted step, or a NaN error simply halves h.
    rk.h *= predictable ? std::max(most_shrinkage, predicted) : most_shrinkage;
    attempt.failed_before = true;
    attempt.enlarging = false;
}

// The factor by which a successful step could have been longer, allowing for the trend since the step before.
double possible_growth(const RungeKutta& rk, double error) {
    constexpr double steepest_trend = 100;
    const double exponent = rk.pair.error_exponent();
    double usage = std::pow(error / rk.context.relative_tolerance, exponent);
    if (rk.has_stepped()) {
        const double now = std::pow(error, exponent) / rk.h, before = std::pow(rk.last_error, exponent) / rk.last_h;
        if (now < steepest_trend * before && steepest_trend * now > before) usage = usage * now / before;
    }
    // An error of 0 gives a usage of 0, for which the test avoids the division and the factor is
    // 8.
    return most_first_growth * usage > safety ? safety / usage : most_first_growth;
}

void accept_step(RungeKutta& rk, const Attempt& attempt, double growth) {
    // Landing on the end itself matters to UT: if t + h fell just short of it, UT would ask for
    // another, minute step.
    rk.last_t = std::exchange(rk.t, attempt.reaches_end ? rk.end : rk.t + rk.h);
    rk.last_h = rk.h;
    rk.last_error = attempt.error;
    rk.h *= std::clamp(growth, most_shrinkage, attempt.failed_before ? 1 : most_growth);
    rk.interpolant_formed = false;
    // other_y now holds the solution at the start of the step, which the interpolants need.
    std::swap(rk.y, rk.other_y);
    if (rk.pair.first_same_as_last()) {
        // That stage was evaluated at the new t and y, which saves a call. It is copied, since the
        // stages still serve the interpolant.
        rk.yp = rk.stages[rk.pair.stages - 1];
    } else {
        ode_derivative(rk.context, rk.t, rk.y, rk.yp);
    }
}

}  // namespace

double RungeKutta::smallest_step(double from, double to) const {
    return std::max(tiny, small_step_factor * std::max(std::fabs(from), std::fabs(to)));
}

void RungeKutta::combine_stages(const StageWeights& stage_weights, StateVector& sum) const {
    std::ranges::fill(sum, 0.0);
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        if (stage_weights[stage] != 0) add_multiple(stage_weights[stage], stages[stage], sum);
    }
}

void RungeKutta::advance(const StateVector& from, double step, const StageWeights& stage_weights, StateVector& to) {
    combine_stages(stage_weights, slope);
    for (std::size_t k = 0; k < to.size(); ++k) to[k] = from[k] + step * slope[k];
}

std::optional<RungeKutta> SETUP(const ode_context& context, const RungeKuttaPair& pair, double start, double end) {
    const double tolerance = context.relative_tolerance;
    // The solver keeps references to context and pair, which must outlive it. An absolute
    // tolerance of 1e-6 and a relative one of 1e-3 give a threshold of 1e-3.
    RungeKutta rk{
        .context = context,
        .pair = pair,
        .threshold = context.absolute_tolerance / tolerance,
        .small_step_factor = rounding_level / closest_nodes(pair),
        .direction = end > start ? 1.0 : -1.0,
        .final_t = end,
        .end = end,
        .output_t = start,
        .t = start,
        .y = context.y0,
    };
    const double span = std::fabs(end - start), smallest = rk.smallest_step(start, end);
    if (tolerance > loosest_tolerance || tolerance < rounding_level || rk.threshold < tiny || span < smallest) {
        return std::nullopt;
    }
    // A requested first step outside the range from smallest to span is ignored, and so is 0.
    rk.chooses_first_step = context.first_step > span || context.first_step < smallest;
    rk.h = rk.chooses_first_step ? std::max(span / 8, smallest) : context.first_step;
    allocate_vectors(rk);
    return rk;
}

OdeStatus CT(RungeKutta& rk) {
    const bool first = !rk.has_stepped();
    Attempt attempt{.probing = first && rk.chooses_first_step, .enlarging = first};
    if (first) ode_derivative(rk.context, rk.t, rk.y, rk.yp);
    if (attempt.probing) choose_first_step(rk);
    rk.stages[0] = rk.yp;

    while (aim_step(rk, attempt)) {
        rk_take_step(rk, attempt);
        // Written so that a NaN error is rejected too.
        if (!(attempt.error <= rk.context.relative_tolerance)) {
            reject_step(rk, attempt);
            continue;
        }
        const double growth = possible_growth(rk, attempt.error);
        // A first step that proves far too short is tried again: with an error of 0 at h = 0.01,
        // growth is 8 and the next attempt takes 0.08. This goes on until growth is at most 4, the
        // end is reached or an attempt fails.
        if (!attempt.enlarging || attempt.reaches_end || growth <= growth_worth_retrying) {
            accept_step(rk, attempt, growth);
            return OdeStatus::success;
        }
        attempt.probing = false;
        rk.h *= growth;
    }
    return OdeStatus::accuracy_unattainable;
}

}  // namespace arraxis
