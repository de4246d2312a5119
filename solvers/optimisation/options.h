// Reading the options of the minimisers. A vector may end before an entry, which then takes its default.
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

// The entries, counted from 1.
enum class SearchOption { trace = 1, distance_tolerance = 2, extent_tolerance = 3, step_limit = 14 };

bool tracing(const M<double>& options);

// A positive tolerance.
double search_tolerance(const M<double>& options, SearchOption option);

// A limit of at least one step.
int step_limit(const M<double>& options, int fallback);

}  // namespace arraxis
