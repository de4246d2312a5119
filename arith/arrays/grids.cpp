// Grids of coordinates, and a sample surface over them.

#include "arraxis/elementwise.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/ranges.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// The axes of the sample surface run from minus this to plus this.
constexpr double peaks_extent = 3;
// Points on each axis when the caller gives no number.
constexpr double default_peaks_points = 49;

// The shape of the grid of axes along the first three dimensions; 0-by-0 when one is empty, and after an error.
Shape grid_shape(const M<double>& down, const M<double>& across, const M<double>& through = one_M) {
    const Shape shape(down.size(), across.size(), through.size());
    // The test for 0 comes first, so an empty axis is not an error.
    return shape.count() == 0 || error_too_large(shape.count()) ? Shape(0, 0) : shape;
}

// The coordinate of every point of the grid on the axis that runs along the 0-based dimension.
M<double> coordinates(const M<double>& axis, int dim, const Shape& grid) {
    // Covers an empty axis and a refused size alike, as grid_shape() gives 0-by-0 for both.
    if (grid.count() == 0) return {};
    // The axis already fills its own dimension, so it is repeated once there and in full along the
    // others. Three elements along dimension 1 of a 2-by-3 grid form a 1-by-3 row, repeated 2, 1
    // and 1 times.
    const Shape counts = grid.with(dim, 1);
    M<double> result = repmat(reshaped(axis, Shape::along(dim, axis.size())),
                              row_of(std::array{1.0 * counts[0], 1.0 * counts[1], 1.0 * counts[2]}));
    if (axis.issparse()) result.getsparse(0);
    return result;
}

M<double> peaks_surface(const M<double>& x, const M<double>& y) {
    return unwinding_refusals([&]() -> M<double> {
        const M<double> x2 = dot_pow(x, 2.0), y2 = dot_pow(y, 2.0);
        const M<double> decay = -x2 - y2;
        // The exponent equals -x^2 - (y + 1)^2, written with the squares already at hand.
        const M<double> first = times(times(3.0, dot_pow(1.0 - x, 2.0)), exp(decay - times(2.0, y) - 1.0));
        // x^3 and y^5 are built from the squares too, as x2 * x and y * y2 * y2.
        const M<double> second =
            times(times(10.0, rdivide(x, 5.0) - times(x2, x) - times(y, times(y2, y2))), exp(decay));
        const M<double> third = rdivide(exp(-x2 - times(2.0, x) - 1.0 - y2), 3.0);
        return first - second - third;
    });
}

}  // namespace

M<double> meshgrid(const M<double>& x, i_o_t, Mr<double> X, Mr<double> Y) { return meshgrid(x, x, i_o, X, Y); }

M<double> meshgrid(const M<double>& x, const M<double>& y, i_o_t, Mr<double> X, Mr<double> Y) {
    return unwinding_refusals([&] {
        // x runs across, so y sets the number of rows: 3 elements in x and 2 in y give 2-by-3
        // grids.
        const Shape grid = grid_shape(y, x);
        // Both grids are complete before an output is written, because X or Y may be the variable
        // behind x or y.
        const M<double> across = coordinates(x, 1, grid), down = coordinates(y, 0, grid);
        X = across;
        Y = down;
        return x_M;
    });
}

M<double> meshgrid(const M<double>& x, const M<double>& y, const M<double>& z, i_o_t, Mr<double> X, Mr<double> Y,
                   Mr<double> Z) {
    return unwinding_refusals([&] {
        const Shape grid = grid_shape(y, x, z);
        const M<double> across = coordinates(x, 1, grid), down = coordinates(y, 0, grid),
                        through = coordinates(z, 2, grid);
        X = across;
        Y = down;
        Z = through;
        return x_M;
    });
}

M<double> meshdom(M<double> x, M<double> y, i_o_t, Mr<double> X, Mr<double> Y) {
    // y is stood up as a column and reversed, so its last element lands in the first row of Y.
    return meshgrid(x, flipud(reshaped(y, Shape(y.size(), 1))), i_o, X, Y);
}

M<double> ndgrid(const M<double>& x) { return ndgrid(x, x); }
M<double> ndgrid(const M<double>& x, const M<double>& y) { return coordinates(x, 0, grid_shape(x, y)); }
M<double> ndgrid(const M<double>& x, i_o_t, Mr<double> X, Mr<double> Y) { return ndgrid(x, x, i_o, X, Y); }

M<double> ndgrid(const M<double>& x, const M<double>& y, i_o_t, Mr<double> X, Mr<double> Y) {
    // Exchanging the axes and their outputs makes x run down the rows: 3 elements in x and 2 in y
    // give 3-by-2 grids.
    return meshgrid(y, x, i_o, Y, X);
}
M<double> ndgrid(const M<double>& x, i_o_t, Mr<double> X, Mr<double> Y, Mr<double> Z) {
    return ndgrid(x, x, x, i_o, X, Y, Z);
}
M<double> ndgrid(const M<double>& x, const M<double>& y, const M<double>& z, i_o_t, Mr<double> X, Mr<double> Y,
                 Mr<double> Z) {
    // Only the first two axes change places; z stays on the third dimension.
    return meshgrid(y, x, z, i_o, Y, X, Z);
}

M<double> peaks() { return peaks(default_peaks_points); }
M<double> peaks(const M<double>& x, const M<double>& y) { return peaks_surface(x, y); }
M<double> peaks(i_o_t, Mr<double> X, Mr<double> Y, Mr<double> Z) { return peaks(default_peaks_points, i_o, X, Y, Z); }

M<double> peaks(const M<double>& n) {
    M<double> x, y, z;
    return peaks(n, i_o, x, y, z);
}

M<double> peaks(const M<double>& n, i_o_t, Mr<double> X, Mr<double> Y, Mr<double> Z) {
    return unwinding_refusals([&] {
        M<double> axis = n, x, y;
        if (n.size() == 1) {
            const double points = first_value(n);
            // The grid has points squared elements, so that is what must fit. A negative number is
            // kept out of the check, since its square would be positive.
            const bool too_many = points > 0 && error_too_large(points * points);
            // 49 points give a step of 6 / 48 = 0.125. For 1 point the step is infinite and
            // colon() gives just -3; for 0 it is negative, which leaves the axis empty.
            axis = too_many ? nop_M : colon(-peaks_extent, 2 * peaks_extent / (points - 1), peaks_extent);
        }
        meshgrid(axis, i_o, x, y);
        return peaks(x, y, i_o, X, Y, Z);
    });
}

M<double> peaks(const M<double>& x, const M<double>& y, i_o_t, Mr<double> X, Mr<double> Y, Mr<double> Z) {
    // All three values are held before the first output is written, in case X or Y stands for one
    // of the arguments.
    const M<double> across = x, down = y, surface = peaks_surface(x, y);
    X = across;
    Y = down;
    Z = surface;
    return surface;
}

}  // namespace arraxis
