// The bridge between values and the kernels, and what the built-ins do to their operands and results alike.
#pragma once

#include "core/arrays.h"
#include "linalg/kernels/views.h"

inline namespace arraxis {

// A full, unnamed, numeric copy for a kernel to overwrite. It is complex if x is, or if that is asked for; x_M when
// the heap has refused its block.
M<double> working_copy(const M<double>& x, bool complex = false);

// A full x as a matrix of T, which is double or kernels::Complex; a view of doubles shows the real parts. An empty x
// gives the view that stands for a matrix that is not wanted.
template <class T>
kernels::MatrixView<T> matrix_of(const M<double>& x) {
    if (x.size() == 0) return {};
    if constexpr (kernels::is_complex<T>) {
        return kernels::matrix_view(x.pr, x.pi, x.rows(), x.cols(), x.rows());
    } else {
        return kernels::matrix_view(x.pr, x.rows(), x.cols(), x.rows());
    }
}

// All elements of a full x as one vector of T.
template <class T>
kernels::VectorView<T> vector_of(const M<double>& x) {
    return {matrix_of<T>(x).data(), x.size()};
}

// Calls the generic `work` with a zero of the element type of x: [&]<class T>(T) { ... matrix_of<T>(x) ... }.
template <class Work>
auto with_element_type(const M<double>& x, Work work) {
    return x.isc() ? work(kernels::Complex()) : work(0.0);
}

// The modulus of stored element k, counted from 0.
inline double modulus_at(const M<double>& x, int k) { return x.pi ? cplx_abs(x.pr + k, x.pi + k) : std::abs(x.pr[k]); }

// The largest modulus that is not NaN; 0 when there is none.
double largest_modulus(const M<double>& x);

// A real full array of NaNs: the result of a computation that broke down.
M<double> nan_array(const Shape& shape);

// A new full matrix with ones on its diagonal.
M<double> identity_matrix(int rows, int cols, bool complex = false);

// A new matrix of the given size that has, as far as they overlap, the elements of the full x, and else zeros; x_M
// when the heap has refused its block.
M<double> resized(const M<double>& x, int rows, int cols);

// Zeroes what lies below the diagonal of a matrix that the caller has made, and returns it.
M<double> keep_upper_triangle(const M<double>& x);

// Gives every output the same value, such as x_M after an error or nop_M for empty input, and returns x_M.
template <class... Outputs>
M<double> set_outputs(const M<double>& value, Outputs&... outputs) {
    ((outputs = value), ...);
    return x_M;
}

}  // namespace arraxis
