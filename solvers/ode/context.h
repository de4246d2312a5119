// An initial-value problem as the solvers see it. A solve keeps nothing outside its own structures, so the user's
// function may start another one, or throw.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "solvers/user_function.h"

inline namespace arraxis {

// One number for each equation; for complex elements, all the real parts and then all the imaginary parts, on which
// the formulas act as on complex numbers.
using StateVector = std::vector<double>;

struct ode_context {
    UserFunction function;
    StateVector y0;
    double relative_tolerance;
    double absolute_tolerance;
    double first_step;  // a length, or 0 for the solver's own choice
    int refine;         // the rows for each step, where a solver interpolates them
    bool complex_states = false;

    // The numbers in a state, and the elements that they make.
    int neq() const { return static_cast<int>(y0.size()); }
    int elements() const { return complex_states ? neq() / 2 : neq(); }

    // The modulus of element k of a state, and of the difference of two states, by which errors are measured.
    double magnitude(std::span<const double> v, std::size_t k) const {
        return complex_states ? std::hypot(v[k], v[k + v.size() / 2]) : std::fabs(v[k]);
    }
    double distance(std::span<const double> a, std::span<const double> b, std::size_t k) const {
        return complex_states ? std::hypot(a[k] - b[k], a[k + a.size() / 2] - b[k + b.size() / 2])
                              : std::fabs(a[k] - b[k]);
    }
};

// Only out_of_memory has been reported by the time that it is returned.
enum class OdeStatus { success, accuracy_unattainable, zero_weight, failed, out_of_memory };

// yp = f(t, y). A result of the wrong size is reported and counts as zero; the imaginary parts of a result for real
// states are dropped with a warning.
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
