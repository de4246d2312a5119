/*
 * Finishing steps for eigenvalue results: unpacking conjugate pairs of vectors, scaling columns to
 * unit length and putting the eigenvalues on a diagonal.
 */
#include "linalg/eigen/eigensystem.h"

#include <algorithm>
#include <cmath>

#include "arraxis/special_matrices.h"
#include "core/report.h"
#include "linalg/kernels/level1.h"
#include "linalg/operands.h"

inline namespace arraxis {

void normalize_columns(const M<double>& v) {
    with_element_type(v, [&]<class T>(T) {
        for (int col = 1; col <= v.cols(); ++col) {
            const kernels::VectorView<T> x = matrix_of<T>(v).column(col);
            const double length = kernels::norm2(x);
            // A zero column stays zero, where dividing would fill it with NaNs.
            if (length == 0) continue;
            for (int k = 1; k <= x.size(); ++k) x(k) /= length;
        }
    });
}

M<double> real_eigvec_to_complex(const M<double>& values, const M<double>& z) {
    const M<double> v = working_copy(z, true);
    const auto re = real_parts(matrix_of<kernels::Complex>(v));
    const auto im = imaginary_parts(matrix_of<kernels::Complex>(v));
    for (int col = 1; col < v.cols(); ++col) {
        if (values.i(col) == 0) continue;
        // The order of these three steps matters: the imaginary part must leave column col + 1
        // before the real part is copied over it. Packed columns (1, 2) and (3, 4) become (1+3i,
        // 2+4i) and (1-3i, 2-4i). The axpy negates only because the imaginary part of the second
        // column is still zero.
        kernels::copy(re.column(col + 1), im.column(col));
        kernels::axpy(-1, im.column(col), im.column(col + 1));
        kernels::copy(re.column(col), re.column(col + 1));
        // Skips the second of the pair, whose value has a nonzero imaginary part too and would
        // otherwise start another pair.
        ++col;
    }
    v.getreal();
    normalize_columns(v);
    return v;
}

M<double> eigenvalue_matrix(const M<double>& values) {
    // A NaN beside ordinary values does not count as a breakdown, and then stays on the diagonal.
    const bool broke_down = std::ranges::all_of(real_parts(values), [](double x) { return std::isnan(x); });
    return broke_down ? nan_array({values.rows(), values.rows()}) : diag(values);
}

}  // namespace arraxis
