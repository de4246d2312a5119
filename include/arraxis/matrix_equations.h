// Sylvester and Lyapunov equations. One without a unique solution gives Inf, NaN or huge numbers, and no message.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The solution x of a x + x b = c.
M<double> axxbc(M<double> a, M<double> b, M<double> c);

// The solution x of a x + x a.' = -c, or of a x + x b = -c.
M<double> lyap(M<double> a, M<double> c);
M<double> lyap(M<double> a, M<double> b, M<double> c);

// The solution x of a x + x b = -c.
M<double> sylv(M<double> a, M<double> b, M<double> c);

}  // namespace arraxis
#pragma GCC visibility pop
