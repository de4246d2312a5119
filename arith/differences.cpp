// Differences, gradients and the discrete Laplacian.
#include "arraxis/differences.h"

#include "arith/engine/engine.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

// Differences and derivatives are taken one dimension at a time by op_along, and the functions
// here choose the dimension and the spacing. The overloads of gradient and del2 fill in missing
// spacings and pass on to the fullest form, which calls grad_core for each direction it needs.
// grad_core turns a scalar spacing into coordinates, so the engine receives a vector of points in
// either case. The gradient forms with outputs return x_M and deliver their results through the
// references.
inline namespace arraxis {
namespace {

constexpr int down_columns = 1;
constexpr int along_rows = 2;
constexpr int through_pages = 3;

// h, 2h, ..., count h.
M<double> spaced_points(double h, int count) {
    // A spacing of 0.5 over 4 points gives 0.5, 1, 1.5, 2. The points start at h rather than 0,
    // which changes no distance between them.
    M<double> points = make_array(Shape(1, count));
    for (int k = 0; k < count; ++k) points.pr[k] = h * (k + 1);
    return points;
}

// The terms of gradient or del2 along a 1-based dimension, for a spacing or for coordinates.
M<double> grad_core(const M<double>& x, const M<double>& h, int dim, Op code) {
    return unwinding_refusals([&] {
        // dim counts from 1 and the shape from 0, hence the subtraction.
        const int count = shape_of(x)[dim - 1];
        if (h.size() == 1) return op_along(code, x, dim, spaced_points(first_value(h), count));
        // Only the number of elements is compared, so coordinates may come as a row or as a
        // column.
        if (h.size() == count) return op_along(code, x, dim, h);
        return fail("%s: increment vector must be scalar or same length as the corresponding dimension", op_name(code));
    });
}

}  // namespace

M<double> diff(const M<double>& x) { return op_along(Op::diff, x); }
M<double> diff(const M<double>& x, const M<double>& n) { return diff(x, n, zero_M); }

M<double> diff(const M<double>& x, const M<double>& n, const M<double>& dim) {
    // An empty n stands for the first difference, which leaves the dimension to be given without
    // an order.
    const int order = n.size() == 0 ? 1 : trunc_int_sat(first_value(n));
    if (order < 1) return x;
    M<double> y = op_along(Op::diff, x, dim);
    // The first pass is done above, so an order of 3 makes two more here. The loop ends early once
    // nothing is left to subtract, which also bounds the work for a huge order.
    for (int done = 1; done < order && y.size() > 0; ++done) y = op_along(Op::diff, y, dim);
    return y;
}

M<double> gradient(const M<double>& x) { return gradient(x, 1); }

M<double> gradient(const M<double>& x, const M<double>& h) {
    // A single element does not count as a column, so it goes along the rows like a matrix does.
    const bool is_column = x.rows() > 1 && x.rows() == x.size();
    return grad_core(x, h, is_column ? down_columns : along_rows, Op::gradient);
}

M<double> gradient(const M<double>& x, i_o_t, Mr<double> gx, Mr<double> gy) { return gradient(x, 1, 1, i_o, gx, gy); }

M<double> gradient(const M<double>& x, const M<double>& h, i_o_t, Mr<double> gx, Mr<double> gy) {
    return gradient(x, h, h, i_o, gx, gy);
}

// No output is assigned before all are known, as one may be an input too.
M<double> gradient(const M<double>& x, const M<double>& hx, const M<double>& hy, i_o_t, Mr<double> gx, Mr<double> gy) {
    return unwinding_refusals([&] {
        const M<double> by_x = grad_core(x, hx, along_rows, Op::gradient);
        const M<double> by_y = grad_core(x, hy, down_columns, Op::gradient);
        gx = by_x;
        gy = by_y;
        return x_M;
    });
}

M<double> gradient(const M<double>& x, i_o_t, Mr<double> gx, Mr<double> gy, Mr<double> gz) {
    return gradient(x, 1, 1, 1, i_o, gx, gy, gz);
}

M<double> gradient(const M<double>& x, const M<double>& h, i_o_t, Mr<double> gx, Mr<double> gy, Mr<double> gz) {
    return gradient(x, h, h, h, i_o, gx, gy, gz);
}

M<double> gradient(const M<double>& x, const M<double>& hx, const M<double>& hy, i_o_t, Mr<double> gx, Mr<double> gy,
                   Mr<double> gz) {
    // With two spacings for three directions, the pages take hx.
    return gradient(x, hx, hy, hx, i_o, gx, gy, gz);
}

M<double> gradient(const M<double>& x, const M<double>& hx, const M<double>& hy, const M<double>& hz, i_o_t,
                   Mr<double> gx, Mr<double> gy, Mr<double> gz) {
    return unwinding_refusals([&] {
        const M<double> by_x = grad_core(x, hx, along_rows, Op::gradient);
        const M<double> by_y = grad_core(x, hy, down_columns, Op::gradient);
        const M<double> by_z = grad_core(x, hz, through_pages, Op::gradient);
        // The three outputs are assigned only now because one of them may be x or a spacing that a
        // later direction still reads.
        gx = by_x;
        gy = by_y;
        gz = by_z;
        return x_M;
    });
}

M<double> del2(const M<double>& x) { return del2(x, 1, 1, 1); }
M<double> del2(const M<double>& x, const M<double>& h) { return del2(x, h, h, h); }

M<double> del2(const M<double>& x, const M<double>& hx, const M<double>& hy) {
    // For a vector the one spacing that matters is hx, whichever way the vector lies, so hy is
    // replaced by it; the pages take hx too.
    return del2(x, hx, isvector(x) ? hx : hy, hx);
}

M<double> del2(const M<double>& x, const M<double>& hx, const M<double>& hy, const M<double>& hz) {
    return unwinding_refusals([&] {
        // hy belongs to the steps down a column and hx to those along a row, so the order here is
        // the reverse of the arguments.
        M<double> total = unnamed(grad_core(x, hy, down_columns, Op::del2));
        total = total + grad_core(x, hx, along_rows, Op::del2);
        if (x.ndims > 2) total = total + grad_core(x, hz, through_pages, Op::del2);
        // The sum of the second-derivative terms is averaged over the dimensions: a matrix has two
        // terms and divides by 2, a three-dimensional array has three and divides by 3.
        return rdivide(total, x.ndims);
    });
}

}  // namespace arraxis
