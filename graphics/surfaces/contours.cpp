// Level lines in the plane, their contour matrix and their labels.
#include <cmath>
#include <vector>

#include "arraxis/axes.h"
#include "arraxis/charts.h"
#include "arraxis/figures.h"
#include "arraxis/manipulation.h"
#include "arraxis/numerals.h"
#include "arraxis/ranges.h"
#include "arraxis/surfaces.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "graphics/charts/line_spec.h"
#include "graphics/charts/plot.h"
#include "graphics/extremes.h"
#include "graphics/properties.h"
#include "graphics/surfaces/level_lines.h"

inline namespace arraxis {
namespace {

constexpr double default_level_count = 8;
// This width is the one difference between contourf and contour.
constexpr double wide_line = 8;

// Left empty when a command fails, so its outputs are then empty as well.
struct Contours {
    M<double> matrix, handles;
};

// Without coordinates the nodes are numbered from 1. Otherwise x = [10 30] with a count of 5 gives
// 10, 15, 20, 25, 30.
M<double> spread_over(const M<double>& x, int count) {
    if (x.size() == 0) return colon(1, count);
    const Extremes range = finite_extremes(x);
    return linspace(range.low, range.high, count);
}

// Coordinates that do not match z only give the range over which its nodes are spread.
Grid grid_of(const GridArguments& given) {
    const auto& [x, y, z, n] = given;
    if (const auto grid = matching_grid(x, y, z)) return *grid;
    // If even the spread coordinates do not match z, its row and column numbers serve.
    return matching_grid(spread_over(x, z.cols()), spread_over(y, z.rows()), z).value_or(numbered_grid(z));
}

// A single number is a count of levels, which lie evenly between the extremes of z.
M<double> levels_of(const M<double>& n, const M<double>& z) {
    // A list holds the levels themselves and is used as it is.
    if (n.size() != 1) return n;
    if (z.size() == 0) return {};
    const Extremes range = finite_extremes(z);
    // n levels leave n + 1 gaps, so the extremes are no levels themselves: z from 0 to 9 with n =
    // 8 gives a step of 1 and the levels 1 to 8. A constant z gives a step of 0; no corner then
    // lies above a level and no line is drawn.
    const double step = (range.high - range.low) / (n.r() + 1);
    M<double> levels = colon(1, 1, n.r());
    for (double& level : real_parts(levels)) level = level * step + range.low;
    return levels;
}

// A block is the level, the number of points and then the points, all in pairs: level 5 through
// (1,2) and (1.5,3) becomes 5 2 1 2 1.5 3. The NaN breaks between pieces are dropped and not
// counted. The count is reached by index, because an insertion may move the vector's storage.
void append_block(std::vector<double>& matrix, double level, const Polyline& line) {
    const std::size_t header = matrix.size();
    matrix.insert(matrix.end(), {level, 0});
    for (std::size_t k = 0; k < line.x.size(); ++k) {
        if (std::isnan(line.x[k]) || std::isnan(line.y[k])) continue;
        matrix.insert(matrix.end(), {line.x[k], line.y[k]});
        ++matrix[header + 1];
    }
}

// The first option is a line spec, or else the name of the first pair.
Contours draw_levels(const Grid& grid, const M<double>& levels, Arguments options, bool wide) {
    const bool has_spec = !options.empty() && parse_line_spec(short_text(options[0]));
    std::vector<double> matrix;
    std::vector<M<double>> groups;
    for (const double level : real_parts(levels)) {
        const Polyline line = level_line(grid, level);
        append_block(matrix, level, line);
        // The matrix keeps a block with a count of 0 for such a level, but plot gets no empty
        // group.
        if (line.x.empty()) continue;
        groups.insert(groups.end(), {row_of(line.x), row_of(line.y)});
        if (has_spec) groups.push_back(options[0]);
    }
    // Tested before anything is drawn, so an oversized matrix leaves the axes alone.
    if (error_too_large(static_cast<double>(matrix.size()))) return {};

    const M<double> handles = plot2("plot", Group::xy, groups);
    // Set before the caller's pairs, so that a LineWidth among them wins over the wide line.
    if (wide) set_property(handles, property::line_width, wide_line);
    if (!has_spec) set_pairs(handles, options);
    // The axes span the whole grid, not just the part the lines reach.
    if (grid.z.size() > 0) axis(horzcat(limits_of(grid.x.values), limits_of(grid.y.values)));
    shg();
    const M<double> numbers = row_of(matrix);
    // Elements are stored column by column, so the pairs become columns with x above y, or the
    // level above its count.
    return {matrix.empty() ? numbers : reshaped(numbers, {2, numbers.size() / 2}), handles};
}

// The lines and the matrix are standard containers and values, whose refusal ends the command.
Contours contour_core(Arguments args, bool wide) {
    return unwinding_refusals([&]() -> Contours {
        const auto given = contour_arguments(args);
        if (!given) return {};
        const M<double> levels = levels_of(given->extra.value_or(default_level_count), given->z);
        if (failed(levels)) return {};
        return draw_levels(grid_of(*given), levels, after_data(args), wide);
    });
}

M<double> deliver(const Contours& contours, Mr<double> c, Mr<double> h) {
    c = contours.matrix;
    h = contours.handles;
    return contours.matrix;
}

}  // namespace

M<double> contour(const M<M<double>>& args) { return contour(args, i_o, l_M, l_M); }
M<double> contourf(const M<M<double>>& args) { return contourf(args, i_o, l_M, l_M); }

M<double> contour(const M<M<double>>& args, i_o_t, Mr<double> c, Mr<double> h) {
    return deliver(contour_core(arguments_of(args), false), c, h);
}

M<double> contourf(const M<M<double>>& args, i_o_t, Mr<double> c, Mr<double> h) {
    return deliver(contour_core(arguments_of(args), true), c, h);
}

M<double> clabel(M<double> C) {
    if (C.rows() != 2) return {};
    return unwinding_refusals([&] {
        const M<double> blocks = as_full(C);
        std::vector<graphics_handle> labels;
        // k stands on a header and jumps over its points: with a count of 3 in column 1 the next
        // header is column 5. The tests require a column after the header, and end the walk at a
        // negative or NaN count. As a double, k cannot overflow on a huge count.
        for (double k = 1; k + 1 <= blocks.cols() && blocks.r(2, k) >= 0; k += blocks.r(2, k) + 1) {
            if (blocks.r(2, k) == 0) continue;
            const double level = blocks.r(1, k);
            // The label stands at the block's first point, at the height of its level.
            labels.push_back(text(cell_of({blocks.r(1, k + 1), blocks.r(2, k + 1), level, num2str(level)})).r());
        }
        return row_of(labels);
    });
}

M<double> clabel(M<double> C, M<double>) { return clabel(C); }
M<double> clabel(M<double> C, M<double>, M<double>) { return clabel(C); }

}  // namespace arraxis
