// Implicit integration of f(t, y) - y' = 0 by backward differentiation formulas of variable order and step, in the
// fixed-leading-coefficient form of Brenan, Campbell and Petzold, "Numerical Solution of Initial-Value Problems in
// Differential-Algebraic Equations", chapter 5, whose Greek letters the coefficients bear. They count from 0 here.
#pragma once

#include <array>

#include "core/scratch.h"
#include "solvers/ode/context.h"

inline namespace arraxis {

struct DaeSolver {
    static constexpr int highest_order = 5;
    using Coefficients = std::array<double, highest_order + 1>;

    // The numbers that a solver of n equations holds, which must not be too many for an array.
    static double work_size(double n) { return n * n + 9 * n + 40; }

    // Evaluates the initial derivative.
    DaeSolver(const ode_context& problem, double start);

    const ode_context& context;
    double output_t;  // where y holds, once dae_solve has succeeded
    StateVector y, yp;
    StateVector weights;

    double t;      // the end of the last step
    double h = 0;  // the next step to try
    double last_h = 0;
    int order = 1;
    int last_order = 0;    // 0 before the first step
    int equal_steps = 0;   // those with the present size and order
    bool starting = true;  // each step still raises the order and doubles the size

    Coefficients alpha{}, beta{}, gamma{}, sigma{}, psi{};
    std::array<StateVector, highest_order + 1> phi;  // the modified divided differences

    // The corrector. cj is the derivative of yp with respect to y in the present formula.
    double cj = 0;
    double matrix_cj = 0;
    bool needs_matrix = true;
    double remaining_error_factor = 0;  // rate / (1 - rate), for the rate of convergence
    scratch_buffer_t<double> matrix;    // the factors of the iteration matrix
    std::vector<int> pivots;
    StateVector correction;  // y less its prediction
    StateVector delta;       // work space

    // The root mean square over the elements of the moduli of v ./ weights; NaN when any element is.
    double norm(const StateVector& v) const;
};

enum class DaeStop { at_target, after_step };

// Integrates towards the target, which must lie beyond output_t. Steps may pass it: the solution is interpolated
// back. A solver that has failed is of no further use.
OdeStatus dae_solve(DaeSolver& dae, double target, DaeStop stop);

// Takes one step, and chooses the size and order of the next. False after repeated failures, or one that brings the
// size below smallest_step.
bool dae_step(DaeSolver& dae, double smallest_step);

}  // namespace arraxis
