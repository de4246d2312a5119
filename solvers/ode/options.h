// The options of the ODE solvers: a vector with one element for each.
#pragma once

#include <optional>

#include "arraxis/value.h"

inline namespace arraxis {

enum class OdeOption { relative_tolerance, absolute_tolerance, refine, initial_step };

inline constexpr int ode_option_count = 4;

// The option, if it is set to a positive number, from a vector of the right size.
std::optional<double> ode_option(const M<double>& options, OdeOption option);

}  // namespace arraxis
