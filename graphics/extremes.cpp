/*
 * Finds the lowest and highest real parts in an array in one pass, with a filter that decides
 * which values count, and maps a value within such a range to a colour index.
 */
#include "graphics/extremes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/arrays.h"

inline namespace arraxis {
namespace {

template <class Filter>
Extremes extremes_where(const M<double>& x, Filter counts) {
    // A sparse value with unstored elements contains zeros, so the range starts from 0. Otherwise
    // it starts inverted, and stays so if nothing counts.
    Extremes range = x.nnz < x.size() ? Extremes{0, 0} : Extremes{INFINITY, -INFINITY};
    for (const double value : real_parts(x)) {
        if (counts(value)) range = {std::min(range.low, value), std::max(range.high, value)};
    }
    return range.low <= range.high ? range : Extremes{NAN, NAN};
}

}  // namespace

double Extremes::nearest_colour(double value, int colours) const {
    const double last = std::max(colours - 1, 0);
    if (value <= low) return 0;
    if (value >= high) return last;
    // From 0 to 10 with five colours, 4 gives 4 * 4 / 10 = 1.6, so index 2.
    return std::round((value - low) * last / (high - low));
}

Extremes finite_extremes(const M<double>& x) {
    return extremes_where(x, [](double value) { return std::isfinite(value); });
}

M<double> limits_of(const M<double>& x) {
    if (x.size() == 0) return {};
    const Extremes range = extremes_where(x, [](double value) { return !std::isnan(value); });
    return row_of(std::array{range.low, range.high});
}

}  // namespace arraxis
