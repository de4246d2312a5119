// An initial-value problem as the solvers see it. A solve keeps nothing outside its own structures, so the user's
// function may start another one, or throw.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "solvers/user_function.h"

inline namespace arraxis {

// One number for each equation.
using StateVector = std::vector<double>;

struct ode_context {
    UserFunction function;
    StateVector y0;
    double relative_tolerance;
    double absolute_tolerance;
    double first_step;  // a length, or 0 for the solver's own choice
    int refine;         // the rows for each step, where a solver interpolates them

    int neq() const { return static_cast<int>(y0.size()); }
};

// Only out_of_memory has been reported by the time that it is returned.
enum class OdeStatus { success, accuracy_unattainable, zero_weight, failed, out_of_memory };

// yp = f(t, y). A result of the wrong size is reported and counts as zero.
void ode_derivative(const ode_context& context, double t, std::span<const double> y, std::span<double> yp);

// residual = f(t, y) - yp.
void ode_residual(const ode_context& context, double t, std::span<const double> y, std::span<const double> yp,
                  std::span<double> residual);

// The maximum for error estimates, from which a NaN must not vanish.
inline double larger_or_nan(double a, double b) { return a > b || std::isnan(a) ? a : b; }

// y += factor x.
inline void add_multiple(double factor, const StateVector& x, StateVector& y) {
    for (std::size_t k = 0; k < y.size(); ++k) y[k] += factor * x[k];
}

}  // namespace arraxis
