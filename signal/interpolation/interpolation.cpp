// The argument forms and checks of interp1, interp2 and interp3.

#include "arraxis/interpolation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "arraxis/display.h"
#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "arraxis/sizes.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "signal/interpolation/table.h"
#include "signal/operands.h"

// Brings the many argument lists of interp1, interp2 and interp3 down to one call of interpolate.
// Short overloads fill in what was omitted, such as the method or axes that count from 1. The
// forms for two and three axes end in look_up, those that refine a table by way of refine, while
// interp1 makes its own checks and calls interpolate itself. Nodes are checked against the table
// before interpolate runs, and an error returns x_M instead.
inline namespace arraxis {
namespace {

// The dimensions of a table along which x, y and z run.
constexpr std::array axis_dims{1, 0, 2};

template <std::size_t Axes>
using Coordinates = std::array<M<double>, Axes>;

template <std::size_t Axes>
bool have_one_shape(const Coordinates<Axes>& arrays) {
    return std::ranges::all_of(arrays, [&](const M<double>& x) { return is_same_dims(x, arrays[0]); });
}

// Rows and columns of unequal shape span a grid: a 1 by 3 row and a 2 by 1 column stand for 6
// points. Two 1 by 3 rows have one shape and stand for 3 points.
template <std::size_t Axes>
bool describe_grid(const Coordinates<Axes>& arrays) {
    const auto is_row_or_column = [](const M<double>& x) { return isvector(x) && x.ndims == 2; };
    return std::ranges::all_of(arrays, is_row_or_column) && !have_one_shape(arrays);
}

// These raise an error, and give true, when the nodes do not suit the values or the method.
bool error_unequal_lengths(const M<double>& nodes, int length, const M<double>& value_sizes) {
    if (nodes.size() == length) return false;
    disp(size(nodes));
    disp(value_sizes);
    report("interp1: x and y dimensions are not compatible");
    return true;
}

bool error_too_few_nodes(const M<double>& nodes, InterpMethod method, int axes) {
    const bool smooth = method == InterpMethod::smooth;
    if (nodes.size() >= (smooth ? 3 : 2)) return false;
    smooth ? report("interp1: at least three values required.")
           : report("interp%s: at least two values required.", axes);
    return true;
}

// A spline runs through whole rows and columns, so unlike the other methods it cannot use a corner of a page.
bool error_unfit_for_spline(const Shape& table, const TableAxis& axis) {
    const int length = table[axis.dim];
    // The sizes shown with an error put the length along the axis first: for a 4 by 5 table they
    // are 5 and 4 along x, and 4 and 1 along y.
    const std::array value_sizes{1.0 * length, axis.dim == 1 ? table[0] : 1.0};
    if (axis.dim < 2 && error_unequal_lengths(axis.nodes, length, row_of(value_sizes))) return true;
    return error_too_few_nodes(axis.nodes, InterpMethod::smooth, 1);
}

template <std::size_t Axes>
bool error_bad_table(const Shape& table, const std::array<TableAxis, Axes>& axes, InterpMethod method) {
    // More nodes than the table has elements are refused for all methods. Fewer are refused only
    // for a spline along the first two dimensions, apart from the minimum counts.
    if (std::ranges::any_of(axes, [&](const TableAxis& axis) { return table[axis.dim] < axis.nodes.size(); })) {
        report("interp%s: grid and table dimensions are not compatible", Axes);
        return true;
    }
    if (method != InterpMethod::smooth) return error_too_few_nodes(axes[0].nodes, method, Axes);
    return std::ranges::any_of(axes, [&](const TableAxis& axis) { return error_unfit_for_spline(table, axis); });
}

// The nodes of an axis, which may be given as the coordinates of the whole grid.
M<double> nodes_along(const M<double>& grid, int dim) {
    if (isvector(grid) || isempty(grid)) return as_full(grid);
    const Shape shape = shape_of(grid);
    const M<double> nodes = make_array(Shape::along(std::min(dim, 1), shape[dim]));
    // Steps through the elements whose index is 0 in the other dimensions. For x as a 2 by 3 grid,
    // dim is 1 and the stride is 2, so elements 0, 2 and 4 are taken, which are the first row.
    for (int k = 0; k < shape[dim]; ++k) nodes.pr[k] = element_at(grid, k * shape.stride(dim)).real();
    return nodes;
}

template <std::size_t Axes>
M<double> look_up(const Coordinates<Axes>& grid, const M<double>& table, const Coordinates<Axes>& points,
                  const M<double>& method_text) {
    return unwinding_refusals([&] {
        const InterpMethod method = interp_method(method_text);
        const Queries queries = describe_grid(points) ? Queries::grid : Queries::pointwise;
        if (queries == Queries::pointwise && !have_one_shape(points)) {
            return fail("interp2: xi and yi are not same size.");
        }
        std::array<TableAxis, Axes> axes;
        Shape shape = shape_of(points[0]);
        for (std::size_t a = 0; a < Axes; ++a) {
            axes[a] = {axis_dims[a], nodes_along(grid[a], axis_dims[a]), as_full(points[a])};
            // Each axis of a grid puts its own count into the shape of the result: xi of 1 by 4
            // starts it as 1 by 4, and yi of 3 by 1 makes it 3 by 4.
            if (queries == Queries::grid) shape[axis_dims[a]] = points[a].size();
        }
        if (error_bad_table(shape_of(table), axes, method)) return x_M;
        return interpolate(as_full(table), axes, queries, method, shape);
    });
}

// The axes 1, 1 + step, 1 + 2 step ... of a table, each in the direction that makes it part of a grid.
template <std::size_t Axes>
Coordinates<Axes> regular_axes(const M<double>& table, double step = 1) {
    Coordinates<Axes> axes;
    for (std::size_t a = 0; a < Axes; ++a) axes[a] = colon(1, step, shape_of(table)[axis_dims[a]]);
    // Without this turn to a column, the axes of a 3 by 3 table would be two rows of one shape,
    // and describe_grid would take them for 3 points instead of 9.
    axes[1].reshape(axes[1].size(), 1);
    return axes;
}

template <std::size_t Axes>
M<double> refine(const M<double>& table, const M<double>& ntimes, const M<double>& method) {
    // Each unit of ntimes halves the step. Fractions are dropped, so 2.7 counts as 2 and gives a
    // step of 0.25.
    const double step = std::pow(0.5, std::floor(first_value_or(ntimes, 1)));
    double count = 1;
    for (std::size_t a = 0; a < Axes; ++a) {
        const int length = shape_of(table)[axis_dims[a]];
        // 3 elements at a step of 0.25 give 2 / 0.25 + 1 = 9 nodes. The count is a double, so a
        // large ntimes cannot make it wrap around before the size check.
        if (length > 1) count *= std::floor((length - 1) / step) + 1;
    }
    if (!std::isnan(step) && error_too_large(count)) return x_M;
    return unwinding_refusals(
        [&] { return look_up(regular_axes<Axes>(table), table, regular_axes<Axes>(table, step), method); });
}

}  // namespace

int automesh(const M<double>& x, const M<double>& y) { return describe_grid<2>({x, y}); }
int automesh(const M<double>& x, const M<double>& y, const M<double>& z) { return describe_grid<3>({x, y, z}); }

M<double> interp1(const M<double>& y, const M<double>& xi) {
    // The method text in third place makes the overload for three arguments count the nodes from
    // 1.
    return unwinding_refusals([&] { return interp1(y, xi, interp_default_method()); });
}
M<double> interp1q(const M<double>& x, const M<double>& y, M<double> xi) {
    return unwinding_refusals([&] { return interp1(x, y, xi, interp_default_method()); });
}

// A text in c means that the arguments are values, queries and method, with nodes counted from 1.
// Otherwise they are nodes, values and queries, and the default method applies.
M<double> interp1(M<double> a, M<double> b, M<double> c) {
    return unwinding_refusals(
        [&] { return isstr(c) ? interp1(colon(1, column_length(a)), a, b, c) : interp1q(a, b, c); });
}

M<double> interp1(M<double> x, M<double> y, M<double> xi, const M<double>& method_text) {
    return unwinding_refusals([&] {
        const InterpMethod method = interp_method(method_text);
        if (error_unequal_lengths(x, column_length(y), size(y)) || error_too_few_nodes(x, method, 1)) return x_M;
        // Each column of a matrix y is interpolated on its own: a 5 by 3 y at 4 queries gives a 4
        // by 3 result. For a vector y the result has the shape of xi.
        const Shape shape = isvector(y) ? shape_of(xi) : shape_of(y).with(0, xi.size());
        return interpolate<1>(as_columns(y), {{{0, as_full(x), as_full(xi)}}}, Queries::pointwise, method, shape);
    });
}

// One halving puts a new point between neighbours, so a 3 by 4 table becomes 5 by 7.
M<double> interp2(const M<double>& z) { return interp2(z, one_M); }

M<double> interp2(const M<double>& z, M<double> a) {
    return unwinding_refusals(
        [&] { return isstr(a) ? refine<2>(z, one_M, a) : refine<2>(z, a, interp_default_method()); });
}

M<double> interp2(const M<double>& z, M<double> a, M<double> b) {
    // A text in b leaves a as the number of halvings; otherwise a and b are the coordinates of the
    // queries.
    return unwinding_refusals(
        [&] { return isstr(b) ? refine<2>(z, a, b) : interp2(z, a, b, interp_default_method()); });
}

M<double> interp2(const M<double>& z, const M<double>& xi, const M<double>& yi, const M<double>& method) {
    return unwinding_refusals([&] { return look_up<2>(regular_axes<2>(z), z, {xi, yi}, method); });
}

M<double> interp2(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& xi,
                  const M<double>& yi) {
    return unwinding_refusals([&] { return interp2(x, y, z, xi, yi, interp_default_method()); });
}

M<double> interp2(M<double> x, M<double> y, M<double> z, M<double> xi, M<double> yi, const M<double>& method) {
    return look_up<2>({x, y}, z, {xi, yi}, method);
}

M<double> interp3(const M<double>& v) { return interp3(v, one_M); }
M<double> interp3(const M<double>& v, M<double> ntimes, const M<double>& method) {
    return refine<3>(v, ntimes, method);
}

M<double> interp3(const M<double>& v, M<double> ntimes) {
    return unwinding_refusals(
        [&] { return isstr(ntimes) ? refine<3>(v, one_M, ntimes) : refine<3>(v, ntimes, interp_default_method()); });
}

M<double> interp3(const M<double>& v, const M<double>& xi, const M<double>& yi, const M<double>& zi) {
    return unwinding_refusals([&] { return interp3(v, xi, yi, zi, interp_default_method()); });
}

M<double> interp3(const M<double>& v, const M<double>& xi, const M<double>& yi, const M<double>& zi,
                  const M<double>& method) {
    // The axes count from 1 and x runs along the columns, so the query x = 2, y = 1, z = 3 reads
    // row 1, column 2, page 3 of v.
    return unwinding_refusals([&] { return look_up<3>(regular_axes<3>(v), v, {xi, yi, zi}, method); });
}

M<double> interp3(const M<double>& x, const M<double>& y, const M<double>& z, const M<double>& v, const M<double>& xi,
                  const M<double>& yi, const M<double>& zi) {
    return unwinding_refusals([&] { return interp3(x, y, z, v, xi, yi, zi, interp_default_method()); });
}

M<double> interp3(M<double> x, M<double> y, M<double> z, M<double> v, M<double> xi, M<double> yi, M<double> zi,
                  const M<double>& method) {
    return look_up<3>({x, y, z}, v, {xi, yi, zi}, method);
}

}  // namespace arraxis
