// Initial-value problems of ordinary differential equations, y' = f(t, y).
//
// f names a function of the program, which feval_func calls as f(t, y, [], parameters...). With two times in tspan,
// ode23 and ode45 give "Refine" rows for each step (4 unless the options say otherwise), and ode78 and ode15s one row
// for each step; with more times, a row for exactly those times. Without tspan, the call f([], [], "init") gives
// tspan, y0 and options. A complex y0 gives complex states, whose errors are measured by their moduli; for a real one
// the imaginary part of a derivative is dropped with a warning. A solve that fails delivers the rows it has and raises
// an error.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The options of a solver, from pairs of a name ("RelTol", "AbsTol", "Refine", "InitialStep") and a value.
M<double> odeset();
M<double> odeset(const M<double>& name1, const M<double>& value1);
M<double> odeset(const M<double>& name1, const M<double>& value1, const M<double>& name2, const M<double>& value2);
M<double> odeset(const M<double>& name1, const M<double>& value1, const M<double>& name2, const M<double>& value2,
                 const M<double>& name3, const M<double>& value3);
M<double> odeset(const M<double>& name1, const M<double>& value1, const M<double>& name2, const M<double>& value2,
                 const M<double>& name3, const M<double>& value3, const M<double>& name4, const M<double>& value4);
M<double> odeset(const M<double>& name1, const M<double>& value1, const M<double>& name2, const M<double>& value2,
                 const M<double>& name3, const M<double>& value3, const M<double>& name4, const M<double>& value4,
                 const M<double>& name5, const M<double>& value5);

// The value of an option; the fallback, or the empty value, unless it is set to a positive number.
M<double> odeget(const M<double>& options, const M<double>& name);
M<double> odeget(const M<double>& options, const M<double>& name, const M<double>& fallback);

// Integrates with the Runge-Kutta pair of orders 2 and 3, for crude tolerances.
M<double> ode23(const M<double>& f, i_o_t, Mr<double> tout, Mr<double> yout);
M<double> ode23(const M<double>& f, const M<double>& tspan, const M<double>& y0, i_o_t, Mr<double> tout,
                Mr<double> yout);
M<double> ode23(const M<double>& f, const M<double>& tspan, const M<double>& y0, const M<double>& options,
                const M<M<double>>& parameters, i_o_t, Mr<double> tout, Mr<double> yout);

// Integrates with the Runge-Kutta pair of orders 4 and 5, the first one to try.
M<double> ode45(const M<double>& f, i_o_t, Mr<double> tout, Mr<double> yout);
M<double> ode45(const M<double>& f, const M<double>& tspan, const M<double>& y0, i_o_t, Mr<double> tout,
                Mr<double> yout);
M<double> ode45(const M<double>& f, const M<double>& tspan, const M<double>& y0, const M<double>& options,
                const M<M<double>>& parameters, i_o_t, Mr<double> tout, Mr<double> yout);

// Integrates with the Runge-Kutta pair of orders 7 and 8, for tight tolerances.
M<double> ode78(const M<double>& f, i_o_t, Mr<double> tout, Mr<double> yout);
M<double> ode78(const M<double>& f, const M<double>& tspan, const M<double>& y0, i_o_t, Mr<double> tout,
                Mr<double> yout);
M<double> ode78(const M<double>& f, const M<double>& tspan, const M<double>& y0, const M<double>& options,
                const M<M<double>>& parameters, i_o_t, Mr<double> tout, Mr<double> yout);

// Integrates a stiff problem with backward differentiation formulas of orders 1 to 5.
M<double> ode15s(const M<double>& f, i_o_t, Mr<double> tout, Mr<double> yout);
M<double> ode15s(const M<double>& f, const M<double>& tspan, const M<double>& y0, i_o_t, Mr<double> tout,
                 Mr<double> yout);
M<double> ode15s(const M<double>& f, const M<double>& tspan, const M<double>& y0, const M<double>& options,
                 const M<M<double>>& parameters, i_o_t, Mr<double> tout, Mr<double> yout);

}  // namespace arraxis
#pragma GCC visibility pop
