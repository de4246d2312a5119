// The Runge-Kutta solution at times of the caller's choice.
#include <algorithm>

#include "solvers/ode/runge_kutta.h"

// Gives the solution at requested times, which need not be the ends of steps. UT calls CT until
// the solver is at t or past it, then INTRP evaluates a polynomial over the last step; for a pair
// without one, RESET moves the end to t and the solver steps onto it. The polynomial is formed on
// the first request within a step and reused until accept_step clears interpolant_formed.
inline namespace arraxis {
namespace {

void form_cubic(RungeKutta& rk) {
    rk.interpolant.resize(2, rk.y);
    for (std::size_t k = 0; k < rk.y.size(); ++k) {
        const double change = rk.y[k] - rk.other_y[k];
        const double excess_at_end = rk.last_h * rk.yp[k] - change;
        // The terms are chosen so that at s = -1 the polynomial gives other_y with the slope
        // stages[0]. For y = t * t from 0 to 1 the change is 1 and the end slope 2, so
        // excess_at_end is 1 and cubic 0; at s = -0.5 this gives 1 - 0.5 * (2 - 0.5) = 0.25.
        const double cubic = excess_at_end - (change - rk.last_h * rk.stages[0][k]);
        rk.interpolant[0][k] = cubic + excess_at_end;
        rk.interpolant[1][k] = cubic;
    }
}

void form_extension(RungeKutta& rk) {
    rk.interpolant.resize(extension_weights.size(), rk.y);
    // Borrowed as work space; the loop over the terms overwrites it once the last extra stage is
    // evaluated.
    StateVector& argument = rk.interpolant[0];
    for (int stage = rk.pair.stages; stage < rk.pair.stages + extension_stages; ++stage) {
        rk.advance(rk.other_y, rk.last_h, rk.pair.coupling[stage], argument);
        ode_derivative(rk.context, rk.last_t + rk.pair.nodes[stage] * rk.last_h, argument, rk.stages[stage]);
    }
    for (std::size_t term = 0; term < extension_weights.size(); ++term) {
        rk.combine_stages(extension_weights[term], rk.interpolant[term]);
        for (double& coefficient : rk.interpolant[term]) coefficient *= rk.last_h;
    }
}

void rk_form_interpolant(RungeKutta& rk) {
    rk.pair.interpolant == Interpolant::cubic ? form_cubic(rk) : form_extension(rk);
    rk.interpolant_formed = true;
}

// The polynomial's variable s runs from -1 at the start of the step to 0 at its end.
void rk_eval_interpolant(const RungeKutta& rk, double t, StateVector& y) {
    const double s = (t - rk.t) / rk.last_h;
    for (std::size_t k = 0; k < y.size(); ++k) {
        double sum = 0;
        for (auto term = rk.interpolant.rbegin(); term != rk.interpolant.rend(); ++term) sum = s * (sum + (*term)[k]);
        y[k] = rk.y[k] + s * (rk.last_h * rk.yp[k] + sum);
    }
}

}  // namespace

void INTRP(RungeKutta& rk, double t, StateVector& y) {
    if (!rk.interpolant_formed) rk_form_interpolant(rk);
    rk_eval_interpolant(rk, t, y);
}

bool RESET(RungeKutta& rk, double end) {
    if ((end - rk.t) * rk.direction < rk.smallest_step(rk.t, end)) return false;
    rk.end = end;
    return true;
}

OdeStatus UT(RungeKutta& rk, double t, StateVector& y) {
    const auto beyond = [&](double a, double b) { return (a - b) * rk.direction > 0; };
    // output_t begins at the start, so asking for the start, or for the same t twice, fails.
    if (!beyond(t, rk.output_t) || beyond(t, rk.final_t)) return OdeStatus::failed;

    // A pair that cannot interpolate must land on t.
    const bool interpolates = rk.pair.interpolant != Interpolant::none;
    if (!interpolates && !RESET(rk, t)) return OdeStatus::failed;
    if (!rk.has_stepped() && rk.chooses_first_step) {
        rk.h = std::max(std::min(rk.h, std::fabs(t - rk.t)), rk.smallest_step(rk.t, rk.end));
    }

    // No step is taken when t lies within the last one.
    while (beyond(t, rk.t)) {
        if (const OdeStatus status = CT(rk); status != OdeStatus::success) return status;
    }
    if (interpolates) {
        INTRP(rk, t, y);
    } else {
        y = rk.y;
    }
    rk.output_t = t;
    return OdeStatus::success;
}

}  // namespace arraxis
