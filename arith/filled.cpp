// Zeros, ones, the identity, and the one constructor behind them and the random arrays.
#include "arraxis/filled.h"

#include <algorithm>

#include "arith/fill_rule.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

// Turns size arguments into a Shape and fills an array of that shape by a FillRule. The overloads
// of zeros, ones and eye hand missing sizes on as one_M until eye01 has all four, while the forms
// that take plain numbers go straight to array_by_rule. Both ways end there, where the size is
// checked before anything is made.
inline namespace arraxis {
namespace {

// Negative sizes count as 0, so zeros(-3) is an empty 0-by-0 array.
int size_from(double x) { return std::max(round_int(x), 0); }

// An argument with several elements counts as 1 after the warning, so zeros(2, [3 4]) is 2-by-1.
int eye01_scalar_dim(const M<double>& size) {
    if (size.size() == 1) return size_from(first_value(size));
    warning("eye01: expecting scalar argument");
    return 1;
}

// Entries beyond max_dims are dropped after the warning, and dimensions without an entry keep what
// Shape(1, 1) gives them. Only the real part of an entry counts.
Shape shape_from_vector(const M<double>& sizes) {
    if (sizes.size() > max_dims) warning("eye01: too many dimensions");
    Shape shape(1, 1);
    for (int dim = 0; dim < std::min(sizes.size(), max_dims); ++dim) {
        shape[dim] = size_from(element_at(sizes, dim).real());
    }
    return shape;
}

// addr counts rows and columns from 1. The shorter side ends the diagonal, so a 2-by-3 array gets
// two ones and an empty one none.
M<double> with_unit_diagonal(M<double> x) {
    for (int k = 1; k <= std::min(x.rows(), x.cols()); ++k) *x.addr(k, k) = 1;
    return x;
}

// Calls draw once for each element in storage order, so the array takes the next shape.count()
// numbers of the sequence.
M<double> drawn_array(const Shape& shape, double (*draw)()) {
    M<double> result = make_array(shape);
    std::ranges::generate(real_parts(result), draw);
    return result;
}

// The rule arrives as a plain int through eye01, so a value outside FillRule is possible and ends
// in the default case.
M<double> array_by_rule(const Shape& shape, int op) {
    if (error_too_large(shape.count())) return x_M;
    return unwinding_refusals([&] {
        switch (op) {
            case zero_fill: return zero_array(shape);
            case complex_zero_fill: return zero_array(shape, true);
            case one_fill: return filled_array(shape, 1);
            case identity_fill: return with_unit_diagonal(zero_array(shape));
            case uniform_fill: return drawn_array(shape, randM);
            case normal_fill: return drawn_array(shape, randn);
            default: return fail("eye01_op: unknown op");
        }
    });
}

}  // namespace

// A vector in rows settles the whole shape, and the other arguments are then ignored.
Shape eye01_dims(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes) {
    if (rows.size() > 1) return shape_from_vector(rows);
    return {eye01_scalar_dim(rows), eye01_scalar_dim(cols), eye01_scalar_dim(pages), eye01_scalar_dim(volumes)};
}

M<double> eye01(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes,
                int op) {
    // An argument without elements names no size, so there is no first value to read. This differs
    // from a size of 0, which has one element and gives an empty array.
    if (rows.size() == 0 || cols.size() == 0 || pages.size() == 0 || volumes.size() == 0) return nop_M;
    return array_by_rule(eye01_dims(rows, cols, pages, volumes), op);
}

M<double> zeros() { return 0.0; }
M<double> zeros(double n) { return array_by_rule({size_from(n), size_from(n)}, zero_fill); }
// Passing the sizes twice serves both meanings: a single 5 becomes 5-by-5, while [2 3] is taken as
// a vector from the first argument.
M<double> zeros(const M<double>& sizes) { return zeros(sizes, sizes); }
M<double> zeros(const M<double>& rows, const M<double>& cols) { return zeros(rows, cols, one_M); }
M<double> zeros(const M<double>& rows, const M<double>& cols, const M<double>& pages) {
    return zeros(rows, cols, pages, one_M);
}
M<double> zeros(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes) {
    return eye01(rows, cols, pages, volumes, zero_fill);
}

M<double> ones() { return 1.0; }
M<double> ones(double n) { return array_by_rule({size_from(n), size_from(n)}, one_fill); }
M<double> ones(const M<double>& sizes) { return ones(sizes, sizes); }
M<double> ones(const M<double>& rows, const M<double>& cols) { return ones(rows, cols, one_M); }
M<double> ones(const M<double>& rows, const M<double>& cols, const M<double>& pages) {
    return ones(rows, cols, pages, one_M);
}
M<double> ones(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes) {
    return eye01(rows, cols, pages, volumes, one_fill);
}

M<double> eye() { return 1.0; }
M<double> eye(const M<double>& sizes) { return eye(sizes, sizes); }
M<double> eye(const M<double>& rows, const M<double>& cols) { return eye(rows, cols, one_M); }
M<double> eye(const M<double>& rows, const M<double>& cols, const M<double>& pages) {
    return eye(rows, cols, pages, one_M);
}
M<double> eye(const M<double>& rows, const M<double>& cols, const M<double>& pages, const M<double>& volumes) {
    return eye01(rows, cols, pages, volumes, identity_fill);
}

M<double> czeros(int iscomplex, int ndims, const int* dims) {
    return array_by_rule(Shape::from_sizes(std::min(ndims, max_dims), dims), iscomplex ? complex_zero_fill : zero_fill);
}

// The temporary Shape lives until the end of the full expression, so its dims stay valid during
// the call.
M<double> czeros(int iscomplex, int rows, int cols) { return czeros(iscomplex, 2, Shape(rows, cols).dims); }
M<double> ceye(int iscomplex, int rows, int cols) { return with_unit_diagonal(czeros(iscomplex, rows, cols)); }

}  // namespace arraxis
