#include "linalg/kernels/block_reflector.h"

#include <cstddef>

#include "linalg/kernels/level1.h"
#include "linalg/kernels/work_vector.h"

inline namespace arraxis {
namespace kernels {
namespace {

template <class T>
MatrixView<T> view_of(double* re, double* im, int rows, int cols) {
    if constexpr (is_complex<T>) {
        return matrix_view(re, im, rows, cols, rows);
    } else {
        return matrix_view(re, rows, cols, rows);
    }
}

}  // namespace

template <class T>
BlockReflector<T>::BlockReflector(int rows, int count) {
    const std::size_t parts = static_cast<std::size_t>(rows) * count + static_cast<std::size_t>(count) * count;
    storage_.assign(is_complex<T> ? 2 * parts : parts, 0);
    double* re = storage_.data();
    double* im = is_complex<T> ? re + parts : nullptr;
    const std::size_t triangle_offset = static_cast<std::size_t>(rows) * count;
    vectors_ = view_of<T>(re, im, rows, count);
    triangle_ = view_of<T>(re + triangle_offset, im ? im + triangle_offset : nullptr, count, count);
}

// H(1) ... H(j-1) H(j) = (I - Y S Y')(I - u u' / h) is I - [Y u] [S, -S Y' u / h; 0, 1 / h] [Y u]'. All the inner
// products Y' u come from one product of matrices.
template <class T>
void BlockReflector<T>::gather(VectorView<double> h) {
    const int k = count();
    WorkMatrix<T> gram_storage(k, k);
    const MatrixView<T> gram = gram_storage.view();
    multiply(1, vectors_, Op::adjoint, vectors_, Op::none, 0, gram);
    const MatrixView<T> s = triangle_;
    for (int j = 1; j <= k; ++j) {
        for (int row = 1; row <= k; ++row) s(row, j) = 0;
        if (h(j) == 0) continue;
        const double factor = -1 / h(j);
        for (int row = 1; row < j; ++row) {
            T sum = 0;
            for (int inner = row; inner < j; ++inner) sum += T(s(row, inner)) * T(gram(inner, j));
            s(row, j) = factor * sum;
        }
        s(j, j) = 1 / h(j);
    }
}

// H c = c - Y (S (Y' c)), and H' c with S'.
template <class T>
void BlockReflector<T>::apply_left(MatrixView<T> c, Op op_s) const {
    if (c.empty() || count() == 0) return;
    WorkMatrix<T> first(count(), c.cols()), second(count(), c.cols());
    multiply(1, vectors_, Op::adjoint, c, Op::none, 0, first.view());
    multiply(1, triangle_, op_s, first.view(), Op::none, 0, second.view());
    multiply(-1, vectors_, Op::none, second.view(), Op::none, 1, c);
}

// c H = c - ((c Y) S) Y', and c H' with S'.
template <class T>
void BlockReflector<T>::apply_right(MatrixView<T> c, Op op_s) const {
    if (c.empty() || count() == 0) return;
    WorkMatrix<T> first(c.rows(), count()), second(c.rows(), count());
    multiply(1, c, Op::none, vectors_, Op::none, 0, first.view());
    multiply(1, first.view(), Op::none, triangle_, op_s, 0, second.view());
    multiply(-1, second.view(), Op::none, vectors_, Op::adjoint, 1, c);
}

template class BlockReflector<double>;
template class BlockReflector<Complex>;

}  // namespace kernels
}  // namespace arraxis
