/*
 * Prepares operands for the kernels: copies that may be overwritten, filled or resized matrices,
 * and a triangle cleared in place, with the element type chosen by with_element_type() wherever a
 * kernel template is called.
 */
#include "linalg/operands.h"

#include <algorithm>

#include "arraxis/filled.h"
#include "core/machine.h"
#include "core/report.h"
#include "linalg/kernels/level1.h"

inline namespace arraxis {

M<double> working_copy(const M<double>& x, bool complex) {
    M<double> copy = private_copy(x);
    // A copy of another size is the sign that the block was refused.
    if (copy.size() != x.size()) return x_M;
    if (complex && !copy.isc()) copy.getcomplex();
    copy.setstr(false);
    copy.setlogical(false);
    return copy;
}

double largest_modulus(const M<double>& x) {
    double largest = 0;
    for (int k = 0; k < x.nnz; ++k) largest = std::max(largest, modulus_at(x, k));
    return largest;
}

M<double> nan_array(const Shape& shape) { return filled_array(shape, ieee_nan); }

M<double> identity_matrix(int rows, int cols, bool complex) { return ceye(complex, rows, cols); }

M<double> resized(const M<double>& x, int rows, int cols) {
    const M<double> result = zero_array({rows, cols}, x.isc());
    with_element_type(x, [&]<class T>(T) {
        // Resizing 2-by-3 to 3-by-2 copies the 2-by-2 block that both have; the third row stays
        // zero.
        const auto kept = matrix_of<T>(x).block(1, std::min(rows, x.rows()), 1, std::min(cols, x.cols()));
        for (int col = 1; col <= kept.cols(); ++col) kernels::copy(kept.column(col), matrix_of<T>(result).column(col));
    });
    return result;
}

M<double> keep_upper_triangle(const M<double>& x) {
    with_element_type(x, [&]<class T>(T) { kernels::clear_below_diagonal(matrix_of<T>(x)); });
    return x;
}

}  // namespace arraxis
