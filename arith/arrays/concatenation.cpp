// Joining arrays.

#include <algorithm>
#include <optional>

#include "arith/arrays/arguments.h"
#include "arith/arrays/dimensions.h"
#include "arraxis/conversions.h"
#include "arraxis/manipulation.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

// A joined array, or nothing after an error. A cell array has no marker that could tell a failure from an empty result.
template <class T>
using Joined = std::optional<M<T>>;

// The storage of a joined array alternates between blocks of its operands. This is the place of one operand's blocks.
struct Blocks {
    // Number of consecutive elements in one block of this operand. It must not be 0, since
    // positions are divided by it.
    int length;
    // Where the operand's first block starts in the result: 0 for the first operand, the first
    // one's block length for the second.
    int offset;
    // Distance between the starts of successive blocks, which is the sum of both operands' block
    // lengths.
    int period;

    // Stacking a 2-row matrix on a 3-row one gives the lower operand length 3, offset 2 and period
    // 5. Its position 4, row 1 of column 1, goes to 4 / 3 * 5 + 2 + 4 % 3 = 8, which is row 3 of
    // column 1 in the result.
    int position_of(int source_position) const {
        return source_position / length * period + offset + source_position % length;
    }
};

template <class T>
void copy_blocks(const T* from, int count, T* to, const Blocks& blocks) {
    const std::ptrdiff_t period = blocks.period;
    // Blocks of one element, as when a row is put below a matrix, are stored directly instead of
    // through a copy call for each.
    if (blocks.length == 1) {
        for (int k = 0; k < count; ++k) to[k * period + blocks.offset] = from[k];
        return;
    }
    for (int k = 0; k < count / blocks.length; ++k) {
        std::copy_n(from + k * blocks.length, blocks.length, to + k * period + blocks.offset);
    }
}

template <class T>
M<T> interleave_full(const M<T>& a, const Blocks& of_a, const M<T>& b, const Blocks& of_b, const Shape& shape) {
    M<T> result = make_array<T>(shape, a.isc() || b.isc());
    copy_blocks(a.pr, a.nnz, result.pr, of_a);
    copy_blocks(b.pr, b.nnz, result.pr, of_b);
    // The real operand writes no imaginary parts, so zeros go in first and the complex one then
    // overwrites its own blocks.
    if (a.isc() != b.isc()) std::fill_n(result.pi, result.nnz, T());
    if (a.isc()) copy_blocks(a.pi, a.nnz, result.pi, of_a);
    if (b.isc()) copy_blocks(b.pi, b.nnz, result.pi, of_b);
    return result;
}

M<double> interleave_sparse(M<double> a, const Blocks& of_a, M<double> b, const Blocks& of_b, const Shape& shape) {
    // One operand may arrive full, but the loop below reads ir of both.
    match_sparse(a, b);
    M<double> result = make_sparse(shape, a.nnz + b.nnz, a.isc() || b.isc());
    // Merges two ascending lists of positions, so that ir of the result ascends too. An operand
    // that has run out gives INT_MAX and loses the comparison. Ties cannot occur between entries,
    // because the blocks of the operands do not overlap.
    for (int k = 0, next_a = 0, next_b = 0; k < result.nnz; ++k) {
        const int position_a = next_a < a.nnz ? of_a.position_of(a.ir[next_a]) : INT_MAX;
        const int position_b = next_b < b.nnz ? of_b.position_of(b.ir[next_b]) : INT_MAX;
        result.ir[k] = std::min(position_a, position_b);
        store_value(result, k, position_a < position_b ? stored_value(a, next_a++) : stored_value(b, next_b++));
    }
    return result;
}

// Joins arrays that have elements, and the same sizes but for that of the 0-based dimension.
template <class T>
M<T> interleave(const M<T>& a, const M<T>& b, int dim) {
    const Shape shape = shape_of(a).with(dim, a.dims[dim] + b.dims[dim]);
    // A 2-by-3 and a 1-by-3 matrix joined along dimension 0 have stride 1, block lengths 2 and 1,
    // and period 3, so the blocks alternate in each column. Side by side, each operand is a single
    // block.
    const int stride = shape.stride(dim), period = stride * shape[dim];
    const Blocks of_a = {stride * a.dims[dim], 0, period}, of_b = {stride * b.dims[dim], of_a.length, period};
    // interleave_sparse() takes numeric arrays, so this branch must not be compiled for cells.
    if constexpr (!M<T>::is_cell) {
        if (a.issparse() || b.issparse()) return interleave_sparse(a, of_a, b, of_b, shape);
    }
    return interleave_full(a, of_a, b, of_b, shape);
}

template <class T>
Joined<T> join_along(const M<T>& a, const M<T>& b, int dim) {
    // The factor 1.0 makes the sum a double, which cannot overflow as an int would.
    if (error_too_large(1.0 * a.size() + b.size())) return {};
    M<T> result = a.size() == 0 ? M<T>() : interleave(a, b, dim);
    // Text in either operand makes the result text, whereas a mask comes only from two masks.
    result.setstr(isstr(a) || isstr(b));
    result.setlogical(a.islogical() && b.islogical());
    return result;
}

template <class T>
Joined<T> cat_2d(bool side_by_side, const M<T>& a, const M<T>& b) {
    // An empty matrix is passed over whatever its sizes, and the other operand comes back as it
    // is.
    if (b.size() == 0) return a;
    if (a.size() == 0) return b;
    if (side_by_side && a.rows() != b.rows()) return refuse(rows_differ);
    if (!side_by_side && a.cols() != b.cols()) return refuse("vertcat: # of cols different");
    // The flag doubles as the 0-based dimension: true is 1, the columns.
    return join_along(a, b, side_by_side);
}

template <class T>
Joined<T> cat_nd(int dim, M<T> a, M<T> b) {
    // getfull() works in place, which is why the operands are taken by value.
    a.getfull();
    b.getfull();
    const bool has_dim = dim >= 1 && dim <= max_dims;
    // With the joining dimension set to 1 in both shapes, the comparison covers just the other
    // sizes: 2-by-3-by-4 and 2-by-3 match along dimension 3. has_dim comes first, as it keeps the
    // index within the dimensions of a shape.
    if (has_dim && shape_of(a).with(dim - 1, 1) == shape_of(b).with(dim - 1, 1)) return join_along(a, b, dim - 1);
    if (a.ndims != b.ndims) return refuse("cat: arguments do not have the same number of dimensions");
    return refuse(has_dim ? "cat: arguments do not have compatible dimensions" : "cat: no such dimension");
}

template <class T>
Joined<T> join(double dim, const M<T>& a, const M<T>& b) {
    return unwinding_refusals([&] {
        // Only this path keeps sparse storage and lets empty matrices pass with any sizes.
        if (dim <= 2 && a.ndims == 2 && b.ndims == 2) return cat_2d(dim == 2, a, b);
        return cat_nd(trunc_int_sat(dim), a, b);
    });
}

template <class T>
M<T> joined(double dim, const M<T>& a, const M<T>& b) {
    return join(dim, a, b).value_or(x_M);
}

template <class T>
M<T> joined(double dim, const M<T>& a, const M<T>& b, const M<T>& c) {
    // A failure of the first pair ends the work here, so c is not joined to a marker and no second
    // error follows.
    const Joined<T> first = join(dim, a, b);
    return first ? joined(dim, *first, c) : M<T>(x_M);
}

// T cannot be deduced from the pack, so callers name it. The number of arrays picks the overload
// of joined().
template <class T, class... Arrays>
M<T> joined_along(const M<double>& dim, const Arrays&... arrays) {
    if (dim.size() == 0) return fail(dim_empty, "cat");
    return joined(first_value(dim), arrays...);
}

}  // namespace

M<double> horzcat(const M<double>& a, const M<double>& b) { return joined(2, a, b); }
M<double> vertcat(const M<double>& a, const M<double>& b) { return joined(1, a, b); }
M<double> cat(const M<double>& dim, const M<double>& a, const M<double>& b) { return joined_along<double>(dim, a, b); }
M<double> cat(const M<double>& dim, const M<double>& a, const M<double>& b, const M<double>& c) {
    return joined_along<double>(dim, a, b, c);
}

M<M<double>> horzcat(const M<M<double>>& a, const M<M<double>>& b) { return joined(2, a, b); }
M<M<double>> vertcat(const M<M<double>>& a, const M<M<double>>& b) { return joined(1, a, b); }
M<M<double>> cat(const M<double>& dim, const M<M<double>>& a, const M<M<double>>& b) {
    return joined_along<M<double>>(dim, a, b);
}
M<M<double>> cat(const M<double>& dim, const M<M<double>>& a, const M<M<double>>& b, const M<M<double>>& c) {
    return joined_along<M<double>>(dim, a, b, c);
}

}  // namespace arraxis
