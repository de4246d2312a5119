/*
 * Supplies the minimisers' options with defaults in two ways. The readers take a missing entry as
 * 0 and replace unusable values as they go, while foptions returns a whole vector with the
 * defaults written in. Both count entries from 1.
 */
#include "solvers/optimisation/options.h"

#include <cmath>

#include "arraxis/optimisation.h"
#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

constexpr int option_count = 18;
constexpr double default_tolerance = 1e-4;

constexpr struct {
    int entry;
    double value;
} option_defaults[] = {{2, default_tolerance}, {3, default_tolerance}, {4, 1e-6}, {16, 1e-8}, {17, 0.1}};

bool is_set(double entry) { return entry != 0 && !std::isnan(entry); }

void fill_option_default(double& entry, double value) {
    if (!is_set(entry)) entry = value;
}

double entry_of(const M<double>& options, SearchOption option) {
    const int entry = static_cast<int>(option);
    // Entry 14 is element 13 and needs a vector of at least 14.
    return options.size() >= entry ? element_at(options, entry - 1).real() : 0;
}

}  // namespace

bool tracing(const M<double>& options) { return is_set(entry_of(options, SearchOption::trace)); }

double search_tolerance(const M<double>& options, SearchOption option) {
    const double tolerance = entry_of(options, option);
    // Zero, a negative number and NaN take the default.
    return tolerance > 0 ? tolerance : default_tolerance;
}

int step_limit(const M<double>& options, int fallback) {
    const int limit = trunc_int_sat(entry_of(options, SearchOption::step_limit));
    return limit >= 1 ? limit : fallback;
}

M<double> foptions() { return foptions(nop_M); }

M<double> foptions(M<double> options) {
    if (options.size() > option_count) options = options(colon(1, option_count));
    M<double> completed = private_copy(options);
    // Assigning the last entry extends a shorter vector to full length, and clears that entry in
    // one that was already full.
    completed(option_count) = 0.0;
    if (completed.size() < option_count) return x_M;
    for (const auto [entry, value] : option_defaults) fill_option_default(*completed.addr(entry), value);
    return completed;
}

}  // namespace arraxis
