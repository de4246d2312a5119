// From a vector to a diagonal matrix, and from a matrix to one of its diagonals.

#include <algorithm>
#include <cstdlib>

#include "arraxis/predicates.h"
#include "arraxis/special_matrices.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

// Diagonal k of a matrix with that many rows, by the 0-based row and column of its first element.
struct Diagonal {
    // k = 2 starts at row 0, column 2, and k = -1 at row 1, column 0.
    Diagonal(int k, int rows) : first_row(std::max(-k, 0)), first_col(std::max(k, 0)), height(rows) {}

    // Storage runs down the columns. With k = 1 and 3 rows, element 0 is at 1 * 3 + 0 = 3 and
    // element 1 at 2 * 3 + 1 = 7.
    int position_of(int element) const { return (first_col + element) * height + first_row + element; }

    int first_row;
    int first_col;
    int height;
};

M<double> diagonal_matrix(const M<double>& x, int k) {
    // Computed in double, so that neither the order nor its square overflows before the check.
    // Three elements on diagonal -2 need a 5-by-5 matrix.
    const double order = 1.0 * x.size() + std::abs(k);
    if (error_too_large(order * order)) return x_M;
    const Shape shape(static_cast<int>(order), static_cast<int>(order));
    const Diagonal diagonal(k, shape[0]);
    M<double> result = x.issparse() ? make_sparse(shape, x.nnz, x.isc()) : zero_array(shape, x.isc());
    for (int entry = 0; entry < x.nnz; ++entry) {
        const int position = diagonal.position_of(stored_position(x, entry));
        // Positions grow with the element number, so entries taken in ascending order leave ir
        // ascending.
        if (result.ir) result.ir[entry] = position;
        // A sparse result is indexed by entry, a full one by position.
        store_value(result, result.ir ? entry : position, stored_value(x, entry));
    }
    return result;
}

M<double> sparse_diagonal(const M<double>& x, const Diagonal& diagonal, int length) {
    SparseBuilder entries;
    for (int element = 0; element < length; ++element) {
        // A negative index means that the element is not stored, so it is a zero and is left out.
        const int entry = x.search(diagonal.position_of(element));
        if (entry >= 0) entries.add(element, stored_value(x, entry));
    }
    M<double> result = entries.finish(Shape(length, 1), x.isc());
    copy_class_flags(result, x);
    return result;
}

M<double> diagonal_of(const M<double>& x, int k) {
    const Diagonal diagonal(k, x.rows());
    // The diagonal ends at the last row or the last column, whichever comes first. For a 3-by-4
    // matrix and k = 2 this is min(3, 2) = 2; a diagonal outside the matrix gives 0 or less.
    const int length = std::min(x.rows() - diagonal.first_row, x.cols() - diagonal.first_col);
    if (length <= 0) return {};
    if (x.issparse()) return sparse_diagonal(x, diagonal, length);
    M<double> result(x.isc(), length, 1);
    for (int element = 0; element < length; ++element) {
        store_value(result, element, stored_value(x, diagonal.position_of(element)));
    }
    return result;
}

}  // namespace

M<double> diag(M<double> x) { return diag(x, zero_M); }

M<double> diag(M<double> x, M<double> k) {
    const int offset = trunc_int_sat(first_value(k));
    if (error_2d(x, "diag")) return x_M;
    // A single element counts as a vector, so it is placed on a diagonal and not read from one.
    return unwinding_refusals(
        [&] { return x.rows() == 1 || x.cols() == 1 ? diagonal_matrix(x, offset) : diagonal_of(x, offset); });
}

}  // namespace arraxis
