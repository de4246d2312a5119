// Explicit Runge-Kutta integration with control of the local error. The algorithms and the names of the five entry
// points are those of Brankin, Gladwell and Shampine, "RKSUITE", 1992. A solver that has failed is of no further use.
#pragma once

#include <optional>

#include "solvers/ode/context.h"
#include "solvers/ode/rk_pairs.h"

inline namespace arraxis {

struct RungeKutta {
    const ode_context& context;
    const RungeKuttaPair& pair;
    double threshold;          // a component below this size is held to the absolute tolerance
    double small_step_factor;  // a step below this times t cannot tell its nodes apart
    double direction;          // 1 or -1
    double final_t;
    double end;       // no step passes it; RESET moves it short of final_t
    double output_t;  // what UT was last asked for

    double t;
    StateVector y;
    StateVector yp = {};
    double h = 0;  // the next step to try
    bool chooses_first_step = true;

    // The last accepted step, of size 0 before the first. Attempts at the next one overwrite the vectors.
    double last_t = 0;
    double last_h = 0;
    double last_error = 0;
    StateVector other_y = {};  // where that step began; during an attempt, the argument of a stage or the new solution
    std::vector<StateVector> stages = {};
    std::vector<StateVector> interpolant = {};  // the terms of degree 2 and above
    bool interpolant_formed = false;

    StateVector slope = {}, lower_slope = {}, weights = {};  // work space

    bool has_stepped() const { return last_h != 0; }

    // The shortest step that makes sense between two times.
    double smallest_step(double from, double to) const;

    // sum = the stages with these weights. A stage of weight zero is not read.
    void combine_stages(const StageWeights& stage_weights, StateVector& sum) const;

    // to = from + step * the stages with these weights, whose sum stays in `slope`.
    void advance(const StateVector& from, double step, const StageWeights& stage_weights, StateVector& to);
};

// A solver at the start; nothing when the tolerances are out of range or the interval is too short.
std::optional<RungeKutta> SETUP(const ode_context& context, const RungeKuttaPair& pair, double start, double end);

// Takes one step towards the end, which must not have been reached. The step that reaches it lands on it exactly.
OdeStatus CT(RungeKutta& rk);

// Integrates until it has the solution at t, which must lie beyond the previous one and not beyond final_t.
OdeStatus UT(RungeKutta& rk, double t, StateVector& y);

// The solution at a time within the last step, for a pair that has an interpolant.
void INTRP(RungeKutta& rk, double t, StateVector& y);

// Moves the end to a point ahead, unless that is too close.
bool RESET(RungeKutta& rk, double end);

}  // namespace arraxis
