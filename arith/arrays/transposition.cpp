// Transposing, permuting, mirroring and turning.

#include <algorithm>
#include <cmath>
#include <optional>

#include "arith/arrays/arguments.h"
#include "arith/arrays/dimensions.h"
#include "arith/arrays/rearrangement.h"
#include "arraxis/manipulation.h"
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

// source names the dimension of x behind each result dimension, and backwards tells which result
// dimensions run from the end. So the first of quarter_turns makes the rows 2 4 and 1 3 out of 1 2
// and 3 4.
constexpr Axes upside_down = {.backwards = {true, false}};
constexpr Axes left_to_right = {.backwards = {false, true}};

// One, two and three quarter turns anticlockwise.
constexpr Axes quarter_turns[] = {
    {{1, 0, 2, 3}, {true, false}},
    {{0, 1, 2, 3}, {true, true}},
    {{1, 0, 2, 3}, {false, true}},
};

// Dimensions after ndims keep their places: 3 gives 2 1 0 3.
Axes reversed_axes(int ndims) {
    Axes axes;
    std::reverse(axes.source.begin(), axes.source.begin() + ndims);
    return axes;
}

// The axes that an order argument gives x; nothing after an error.
std::optional<Axes> axes_in_order(const M<double>& x, const M<double>& order) {
    if (order.size() > max_dims) return refuse("permute: order has too many dimensions");
    if (order.size() != x.ndims) return refuse("permute: order should have same number of elements as x dimensions");
    Axes axes;
    for (int dim = 0; dim < x.ndims; ++dim) axes.source[dim] = trunc_int_sat(element_at(order, dim).real()) - 1;
    // One test catches both repeated and out-of-range entries, since dimensions beyond those of x
    // keep their own numbers. The order 2 3 1 gives 1 2 0 3 and passes; 1 1 gives 0 0 2 3 and is
    // refused.
    if (!std::ranges::is_permutation(axes.source, Axes().source)) {
        return refuse("permute: out of range values in order");
    }
    return axes;
}

// Relies on a true permutation: 1 2 0 3 gives 2 0 1 3.
Axes inverse_of(const Axes& axes) {
    Axes inverse;
    for (int dim = 0; dim < max_dims; ++dim) inverse.source[axes.source[dim]] = dim;
    return inverse;
}

// A full matrix of a few elements is transposed by a plain loop, as for so few the walks of rearranged cost more than
// the copy. It gives what rearranged gives.
constexpr int largest_small_transpose = 64;

bool is_small_matrix(const M<double>& x) {
    // nnz is the number of elements only in a full matrix, so sparse ones are ruled out before it
    // is compared.
    return x.ndims == 2 && !x.issparse() && x.nnz > 0 && x.nnz <= largest_small_transpose;
}

M<double> small_transposed(const M<double>& x) {
    const int rows = x.rows(), cols = x.cols();
    return copied_from(x, {cols, rows}, [&](const double* from, double* to) {
        // Each column of x, read down, becomes a row of the result.
        for (int col = 0; col < cols; ++col) {
            const double* const column = from + col * rows;
            double* const row_of_result = to + col;
            // With 2 rows and 3 columns, element (1, 0) moves from place 1 to place 0 + 1 * 3 = 3.
            for (int row = 0; row < rows; ++row) row_of_result[row * cols] = column[row];
        }
    });
}

template <class T>
M<T> mirrored(const M<T>& x, const Axes& axes, const char* function) {
    if (error_2d(x, function)) return x_M;
    return rearranged(x, axes);
}

template <class T>
M<T> mirrored_along(const M<T>& x, const M<double>& dim) {
    if (dim.size() == 0) return fail(dim_empty, "flipdim");
    const int d = trunc_int_sat(first_value(dim));
    if (d < 1) return fail(dim_not_positive, "flipdim");
    if (d <= 2) return d == 1 ? flipud(x) : fliplr(x);
    // A matrix has size 1 along any dimension after the second, so mirroring there returns x as it
    // is. flipud and fliplr make this check themselves.
    if (error_2d(x, "flipdim")) return x_M;
    return x;
}

template <class T>
M<T> turned(const M<T>& x, const M<double>& k) {
    if (error_2d(x, "rot90")) return x_M;
    // The remainder is taken of the double, as a count beyond the range of int would lose its own.
    const int turns = (trunc_int_sat(std::fmod(first_value_or(k, 0), 4)) % 4 + 4) % 4;
    // A negative k also ends up between 0 and 3: -1 gives 3, which is one turn clockwise. An empty
    // k counts as no turn.
    return turns == 0 ? x : rearranged(x, quarter_turns[turns - 1]);
}

}  // namespace

M<double> transpose(const M<double>& x, int plain) {
    return unwinding_refusals([&]() -> M<double> {
        M<double> result = is_small_matrix(x) ? small_transposed(x) : rearranged(x, reversed_axes(x.ndims));
        // With plain at 0 the result is the conjugate transpose; a real matrix has no imaginary
        // parts to visit.
        if (!plain) {
            for (double& part : imag_parts(result)) part = -part;
        }
        return result;
    });
}

M<double> transpose(const M<double>& x) { return transpose(x, 1); }
M<double> dot_transpose(const M<double>& x) { return transpose(x, 1); }
M<double> ctranspose(const M<double>& x) { return transpose(x, 0); }

M<M<double>> transpose(const M<M<double>>& x) { return rearranged(x, reversed_axes(x.ndims)); }
// The flag has no effect on cells, so their conjugate transpose is the plain one.
M<M<double>> transpose(const M<M<double>>& x, int) { return transpose(x); }
M<M<double>> dot_transpose(const M<M<double>>& x) { return transpose(x); }
M<M<double>> ctranspose(const M<M<double>>& x) { return transpose(x); }

M<double> permute(const M<double>& x) { return x; }
M<double> ipermute(const M<double>& x) { return x; }

M<double> permute(M<double> x, M<double> order) {
    const std::optional<Axes> axes = axes_in_order(x, order);
    // x is made full only once the order has been accepted.
    return axes ? rearranged(as_full(x), *axes) : x_M;
}

// Takes the same order as permute and inverts it, so that applying both in turn brings the
// dimensions back to their places.
M<double> ipermute(M<double> x, M<double> order) {
    const std::optional<Axes> axes = axes_in_order(x, order);
    return axes ? rearranged(as_full(x), inverse_of(*axes)) : x_M;
}

// Rereads elements stored row by row as if they were stored by columns, and keeps the shape. A 2
// by 3 array stored as 1 2 3 4 5 6 becomes the rows 1 2 3 and 4 5 6.
M<double> row2col(M<double> x) {
    return rearranged(reshaped(x, reverse_dims(shape_of(x), x.ndims)), reversed_axes(x.ndims));
}

M<double> fliplr(const M<double>& x) { return mirrored(x, left_to_right, "fliplr"); }
M<double> flipud(const M<double>& x) { return mirrored(x, upside_down, "flipud"); }
M<double> flipdim(const M<double>& x, const M<double>& dim) { return mirrored_along(x, dim); }
M<double> rot90(const M<double>& x) { return turned(x, one_M); }
M<double> rot90(const M<double>& x, const M<double>& k) { return turned(x, k); }

M<M<double>> fliplr(const M<M<double>>& x) { return mirrored(x, left_to_right, "fliplr"); }
M<M<double>> flipud(const M<M<double>>& x) { return mirrored(x, upside_down, "flipud"); }
M<M<double>> flipdim(const M<M<double>>& x, const M<double>& dim) { return mirrored_along(x, dim); }
M<M<double>> rot90(const M<M<double>>& x) { return turned(x, one_M); }
M<M<double>> rot90(const M<M<double>>& x, const M<double>& k) { return turned(x, k); }

}  // namespace arraxis
