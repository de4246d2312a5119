// Zeros and minima of the program's own functions.
//
// f names a function, which feval_func calls as f(x, parameters...). The real part of its first element counts.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The 18 options of the minimisers, with defaults filled in: 1 tracing, 2 and 3 tolerances, 14 the step limit.
M<double> foptions();
M<double> foptions(M<double> options);

// A point where f changes sign, near the scalar x or within the interval x; NaN on failure. trace has no effect.
M<double> fzero(const M<double>& f, const M<double>& x);
M<double> fzero(const M<double>& f, const M<double>& x, const M<double>& tolerance);
M<double> fzero(const M<double>& f, const M<double>& x, const M<double>& tolerance, const M<double>& trace);
M<double> fzero(M<double> f, M<double> x, M<double> tolerance, const M<double>& trace, const M<M<double>>& parameters);

// A local minimiser of a function of one variable between x1 and x2; NaN when f is not finite. opts is always 0.
M<double> fmin(const M<double>& f, const M<double>& x1, const M<double>& x2);
M<double> fmin(M<double> f, M<double> x1, M<double> x2, M<double> options, const M<M<double>>& parameters);
M<double> fmin(M<double> f, M<double> x1, M<double> x2, M<double> options, const M<M<double>>& parameters, i_o_t,
               Mr<double> xmin, Mr<double> opts);

// A local minimiser of a function of a row, by a simplex search from x. gradient has no effect, and opts is always 0.
M<double> fmins(const M<double>& f, const M<double>& x);
M<double> fmins(const M<double>& f, const M<double>& x, const M<double>& options);
M<double> fmins(M<double> f, M<double> x, M<double> options, M<double> gradient, const M<M<double>>& parameters);
M<double> fmins(M<double> f, M<double> x, M<double> options, M<double> gradient, const M<M<double>>& parameters, i_o_t,
                Mr<double> xmin, Mr<double> opts);

}  // namespace arraxis
#pragma GCC visibility pop
