// Meshes, filled surfaces and level lines in space. The engine draws them from a grid of points.
#include "arraxis/surfaces.h"

#include <array>
#include <cmath>

#include "arraxis/axes.h"
#include "arraxis/colormaps.h"
#include "arraxis/conversions.h"
#include "arraxis/interpolation.h"
#include "arraxis/manipulation.h"
#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "graphics/extremes.h"
#include "graphics/figures/axes.h"
#include "graphics/surfaces/grid.h"
#include "vexa/vexa.h"

// Draws meshes, filled surfaces and contour3 lines by handing the engine one table each of x, y
// and z. The public functions run through draw_surface() or contour_surface() into surface_core(),
// which creates the object, records it in the one shared ShadingState and calls send_points().
// That state keeps the grid before resampling, so shading() can later send the same surface at
// another density. It describes only the last surface made, so the order in which objects are
// created decides which one shading() can refresh.
inline namespace arraxis {
namespace {

constexpr int surface_resample_limit = 50;
constexpr double default_level_count = 16;

// What shading() needs to send the last surface again. Its mode outlasts the axes.
struct ShadingState {
    bool interpolated = false;
    graphics_handle surface = no_object;
    // Kept before resampling, so that switching modes back and forth starts from the full data
    // each time and loses no detail.
    Grid grid{};
    M<double> x, y, z;  // the points that were sent
};

ShadingState& shading_state() {
    static ShadingState state;
    return state;
}

// Interpolated shading refines a small grid; any other coarsens a large one.
Shape drawn_shape(const M<double>& z, bool interpolated) {
    // A single row or column has no second node to interpolate towards, so it keeps its shape.
    if (z.rows() < 2 || z.cols() < 2) return shape_of(z);
    // With interpolation a 20-by-20 grid becomes 50-by-50 and a 60-by-60 one stays; without it,
    // 80-by-30 becomes 50-by-30, each side being capped on its own.
    if (interpolated)
        return z.length() < surface_resample_limit ? Shape(surface_resample_limit, surface_resample_limit)
                                                   : shape_of(z);
    return {std::min(z.rows(), surface_resample_limit), std::min(z.cols(), surface_resample_limit)};
}

M<double> resampled(const M<double>& table, const Shape& shape) {
    if (shape == shape_of(table)) return table;
    // Positions count nodes from 1 and include both ends, so the edges of the surface stay in
    // place: 100 rows drawn as 50 are read at 1, 1 + 99/49 and so on up to 100.
    return interp2(table, linspace(1, table.cols(), shape[1]), transpose(linspace(1, table.rows(), shape[0])));
}

M<double> at_every_node(const Coordinate& coordinate, const M<double>& z) {
    M<double> values = make_array(shape_of(z));
    for (int col = 0; col < z.cols(); ++col) {
        // Storage runs down the columns: with 3 rows, row 1 of column 2, counted from 0, is
        // element 7.
        for (int row = 0; row < z.rows(); ++row) values.pr[row + col * z.rows()] = coordinate.at(row, col);
    }
    return values;
}

void send_points(ShadingState& state) {
    const Grid& grid = state.grid;
    if (grid.z.size() == 0) return;
    const Shape shape = drawn_shape(grid.z, state.interpolated);
    const M<double> x = resampled(at_every_node(grid.x, grid.z), shape);
    const M<double> y = resampled(at_every_node(grid.y, grid.z), shape);
    const M<double> z = resampled(grid.z, shape);
    // Checked before the engine is touched, so that after a failure the surface and the recorded
    // points still belong together.
    if (failed(x) || failed(y) || failed(z)) return;
    set_property(state.surface, property::size, row_of(std::array{1.0 * shape[0], 1.0 * shape[1]}));
    vexa_set_points(state.surface, z.size(), x.pr, 1, y.pr, 1, z.pr, 0);
    // may_send_again() compares the surface with these, so they must be the resampled tables that
    // were sent, not the grid.
    state.x = x;
    state.y = y;
    state.z = z;
}

// Whether the surface is in these axes, with its points as they were sent; those that the program has set must stay.
bool may_send_again(const ShadingState& state, graphics_handle axes) {
    const auto holds = [&](const char* name, const M<double>& sent) {
        // NaN differs from itself, so without the second test a surface with gaps would never
        // count as unchanged.
        const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        return std::ranges::equal(real_parts(get_property(state.surface, name)), real_parts(sent), same);
    };
    // The handle is tested first, because the surface may be gone and the later tests read its
    // properties.
    return vexa_is_handle(state.surface) && get_number(state.surface, property::parent) == axes &&
           holds(property::x_data, state.x) && holds(property::y_data, state.y) && holds(property::z_data, state.z);
}

// Without data, the surface leaves the colours of the axes as they are.
graphics_handle surface_core(const char* chart_type, const std::optional<GridArguments>& data, Arguments pairs) {
    const M<double> axes = newplot();
    ShadingState& state = shading_state();
    // Recorded before send_points(), which writes to the surface in the state.
    const graphics_handle surface = state.surface = create_chart_object("surface", chart_type);
    // If x and y give no matching grid, the numbered grid of z stands in.
    state.grid = data ? matching_grid(data->x, data->y, data->z).value_or(numbered_grid(data->z)) : Grid{};
    axis(TM("auto"));
    if (data) {
        set_property(axes, property::c_lim, limits_of(data->z));
        if (state.interpolated) set_text(axes, property::shading, "interp");
        send_points(state);
    }
    view(3);
    // Set after the data and the default view, so that the caller's properties override what was
    // set on the surface so far.
    set_pairs(surface, pairs);
    if (std::string_view(chart_type) == "mesh") {
        view(3.5);
    } else {
        vexa_zoom(axes.r());
    }
    vexa_rotate3d(axes.r());
    set_property(surface, property::color_map, colormap());
    return surface;
}

// More than four data items count as an empty z.
M<double> draw_surface(const char* chart_type, Arguments args) {
    return unwinding_refusals([&]() -> M<double> {
        const auto data = count_data_args(args) > 4 ? GridArguments{} : grid_arguments(args);
        if (data && error_2d(data->z, chart_type)) return {};
        return surface_core(chart_type, data, after_data(args));
    });
}

graphics_handle contour_surface(const char* chart_type, const GridArguments& data, Arguments args) {
    const graphics_handle lines = surface_core(chart_type, data, {});
    const M<double> n = data.extra && data.extra->size() > 0 ? *data.extra : default_level_count;
    // A single n is a number of levels; a vector gives the levels themselves, so [0 1 5] sets a
    // count of 3 and then the list.
    set_property(lines, property::num_contour_lines, n.size() == 1 ? n : n.length());
    if (n.size() > 1 && isvector(n)) set_property(lines, property::level_list, n);
    set_pairs(lines, after_data(args));
    return lines;
}

M<double> draw_above_level_lines(const char* chart_type, Arguments args) {
    return unwinding_refusals([&]() -> M<double> {
        const auto data = contour_arguments(args);
        if (!data) return {};
        const graphics_handle lines = contour_surface("contour", *data, args);
        // newplot() resets axes that are not held, so without this hold drawing the surface would
        // clear the level lines. The surface comes second and is thus the one that shading() can
        // send again.
        const HeldAxes held;
        const M<double> surface = draw_surface(chart_type, args);
        if (data->z.size() > 0) set_property(lines, property::contour_position, limits_of(data->z).r(1));
        return vertcat(lines, surface);
    });
}

}  // namespace

M<double> mesh(const M<M<double>>& args) { return draw_surface("mesh", arguments_of(args)); }
M<double> surf(const M<M<double>>& args) { return draw_surface("surf", arguments_of(args)); }
M<double> surfl(const M<M<double>>& args) { return surf(args); }
M<double> surface(const M<M<double>>& args) { return draw_surface("surface", arguments_of(args)); }
M<double> surface() { return surface(nop_MM); }

M<double> meshc(const M<M<double>>& args) { return draw_above_level_lines("mesh", arguments_of(args)); }
M<double> surfc(const M<M<double>>& args) { return draw_above_level_lines("surf", arguments_of(args)); }

M<double> contour3(const M<M<double>>& args) {
    return unwinding_refusals([&]() -> M<double> {
        const auto data = contour_arguments(arguments_of(args));
        if (!data) return {};
        return contour_surface("contour3", *data, arguments_of(args));
    });
}

M<double> contour3(const M<M<double>>& args, i_o_t, Mr<double> c, Mr<double> h) {
    // c comes back empty; the handles go both to h and to the result.
    const M<double> lines = contour3(args);
    h = lines;
    c = M<double>();
    return lines;
}

M<double> shading(const M<double>& mode) {
    return unwinding_refusals([&] {
        ShadingState& state = shading_state();
        // Stored before sending, since send_points() picks the density by it, and kept even when
        // nothing is sent, so that later surfaces follow it.
        state.interpolated = is_keyword(mode, "interp");
        if (may_send_again(state, current_axes())) send_points(state);
        return set_on_axes(property::shading, mode);
    });
}

}  // namespace arraxis
