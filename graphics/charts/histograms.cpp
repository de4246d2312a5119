/*
 * Counts values into bins and works out the corner points of a stairs plot. For counts, the data
 * is laid out in columns, the bin centres are made or sorted, and the midpoints between
 * neighbouring centres become the limits against which values are searched. One form of hist draws
 * the counts as bars and returns them, while the other only hands back counts and centres. For
 * stairs, repeated row numbers index x and y so that a level runs on to the next position before
 * it changes.
 */
#include "arraxis/histograms.h"

#include <cmath>
#include <optional>
#include <vector>

#include "arraxis/charts.h"
#include "arraxis/manipulation.h"
#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "graphics/arguments.h"
#include "graphics/charts/plot.h"
#include "graphics/extremes.h"
#include "graphics/figures/axes.h"

inline namespace arraxis {
namespace {

constexpr double default_bins = 10;

struct Histogram {
    M<double> counts, centres;
};

// Full, and a vector as a column.
M<double> in_columns(const M<double>& x) {
    return x.rows() == 1 || x.cols() == 1 ? reshaped(as_full(x), {x.size(), 1}) : as_full(x);
}

// Splits the finite range of y into bins of equal width and gives their middles. A range of 0 to
// 10 in 10 bins has width 1 and centres 0.5, 1.5 ... 9.5.
M<double> even_centres(const M<double>& y, double bins) {
    Extremes range = finite_extremes(y);
    // Without a finite value the range is NaN, which would spread to every centre, so 0 to 1
    // stands in.
    if (std::isnan(range.low)) range = {0, 1};
    const double width = (range.high - range.low) / bins;
    M<double> centres = colon(1, 1, bins);
    for (double& centre : real_parts(centres)) centre = (centre * width - width / 2) + range.low;
    return centres;
}

M<double> ascending_centres(const M<double>& x) {
    const M<double> given = as_full(x);
    std::vector<double> centres(given.pr, given.pr + given.size());
    // NaN has no place in an ordering, so it must go before the sort. What remains may be empty,
    // which histogram_of handles.
    std::erase_if(centres, [](double centre) { return std::isnan(centre); });
    std::ranges::sort(centres);
    return row_of(centres);
}

// The upper end of each bin.
std::vector<double> boundaries_of(const M<double>& centres) {
    // The last limit stays infinite, so the last bin takes everything above the final midpoint.
    // Centres 1, 2, 4 give the limits 1.5, 3 and infinity.
    std::vector<double> boundaries(centres.size(), INFINITY);
    for (int k = 0; k + 1 < centres.size(); ++k) boundaries[k] = (centres.pr[k] + centres.pr[k + 1]) * 0.5;
    return boundaries;
}

// As std::lower_bound, but without its branches, which the processor cannot predict.
std::size_t bin_of(double value, const std::vector<double>& boundaries) {
    std::size_t first = 0;
    // With limits 1.5, 3, infinity and the value 3.5, first goes 0, 1, 2 while count goes 3, 2, 1.
    // A value equal to a limit stays in the lower bin, as the comparison is strict.
    for (std::size_t count = boundaries.size(); count > 1; count -= count / 2) {
        first += boundaries[first + count / 2 - 1] < value ? count / 2 : 0;
    }
    return first;
}

// A row for each bin, of which there is at least one, and a column for each of y.
M<double> count_columns(const M<double>& y, const M<double>& centres) {
    const std::vector<double> boundaries = boundaries_of(centres);
    M<double> counts = zero_array({centres.size(), std::max(y.cols(), 1)});
    for (int col = 1; col <= y.cols(); ++col) {
        double* const bins = counts.addr(1, col);
        for (const double value : std::span(y.addr(1, col), y.rows())) {
            // NaN compares false with every limit and would otherwise be counted in the first bin.
            if (!std::isnan(value)) ++bins[bin_of(value, boundaries)];
        }
    }
    return counts;
}

std::optional<Histogram> histogram_of(const M<double>& data, const M<double>& x) {
    if (error_2d(data, "hist")) return std::nullopt;
    const M<double> y = in_columns(data);
    // A single x is a number of bins; anything else is a list of centres.
    const M<double> centres = x.size() == 1 ? even_centres(y, first_value(x)) : ascending_centres(x);
    if (failed(centres) || error_too_large(1.0 * centres.size() * y.cols())) return std::nullopt;
    // An empty list of centres is not a failure, but it must stop here, since bin_of would point
    // into a bin that does not exist.
    if (centres.size() == 0) return Histogram{};
    const M<double> counts = count_columns(y, centres);
    // For one column of data both results are rows. For several, counts keeps a row for each bin
    // and the centres become a column to match.
    return counts.cols() == 1 ? Histogram{transpose(counts), centres} : Histogram{counts, transpose(centres)};
}

// The row numbers 1, 1, 2, 2 ... of so many steps, without the last of them or, when ahead, without the first.
M<double> corner_rows(int steps, bool ahead) {
    M<double> rows = make_array({2 * steps - 1, 1});
    // For 3 steps this gives 1, 2, 2, 3, 3 when ahead and 1, 1, 2, 2, 3 otherwise. Used for x and
    // y in that order, they hold y at its old level until the next x.
    for (int k = 0; k < rows.size(); ++k) rows.pr[k] = (k + ahead) / 2 + 1;
    return rows;
}

struct Corners {
    M<double> x, y;
};

// y is in columns. An x that is one column is repeated for each of them.
Corners corners_of(const M<double>& x, const M<double>& y) {
    // The empty case must leave first, because corner_rows needs at least one step to have a size
    // that is not negative.
    if (y.size() == 0 || error_too_large(2.0 * y.size())) return {};
    const M<double> positions = in_columns(x);
    // A longer x is accepted, and its surplus rows are never indexed.
    if (positions.rows() < y.rows()) {
        report(matrices_not_matching);
        return {};
    }
    const M<double> columns = x.cols() == 1 ? filled_array({1, y.cols()}, 1) : c_p;
    return {positions(corner_rows(y.rows(), true), columns), y(corner_rows(y.rows(), false), c_p)};
}

}  // namespace

M<double> hist(M<double> y) { return hist(y, default_bins); }

M<double> hist(M<double> y, M<double> x) {
    return unwinding_refusals([&] {
        const auto histogram = histogram_of(y, x);
        if (!histogram) return x_M;
        bar(histogram->centres, histogram->counts);
        set_on_axes(property::x_tick, histogram->centres);
        return histogram->counts;
    });
}

M<double> hist(M<double> y, i_o_t, Mr<double> n, Mr<double> c) { return hist(y, default_bins, i_o, n, c); }

M<double> hist(M<double> y, M<double> x, i_o_t, Mr<double> n, Mr<double> c) {
    const Histogram histogram = unwinding_refusals([&] { return histogram_of(y, x).value_or(Histogram{}); });
    // A refused histogram arrives as an empty one, so both outputs are still assigned.
    n = histogram.counts;
    c = histogram.centres;
    return x_M;
}

M<double> stairs(const M<M<double>>& args, i_o_t, Mr<double> xs, Mr<double> ys) {
    const Corners corners = unwinding_refusals([&] {
        const bool has_x = count_data_args(arguments_of(args)) >= 2;
        const M<double> y = in_columns(args.r(has_x ? 2 : 1));
        const M<double> x = has_x ? args.r(1) : colon(1, y.rows());
        return corners_of(x, y);
    });
    xs = corners.x;
    ys = corners.y;
    return x_M;
}

}  // namespace arraxis
