#include "linalg/kernels/cholesky.h"

#include <cmath>

#include "linalg/kernels/level1.h"

inline namespace arraxis {
namespace kernels {
namespace {

template <class T>
int factor_cholesky(MatrixView<T> a) {
    for (int k = 1; k <= a.cols(); ++k) {
        const VectorView<T> column = a.column(k);
        forward_substitute_adjoint(a.block(1, k - 1, 1, k - 1), column);
        double pivot = real_part(column(k));
        for (int row = 1; row < k; ++row) pivot -= squared_modulus(column(row));
        if (!(pivot > 0) || imaginary_part(column(k)) != 0) return k;
        column(k) = std::sqrt(pivot);
    }
    return 0;
}

}  // namespace

int dpofa(double* a, const int* lda, const int* n, int* info) {
    *info = factor_cholesky(matrix_view(a, *n, *n, *lda));
    return 0;
}

int zpofa(double* ar, double* ai, const int* lda, const int* n, int* info) {
    *info = factor_cholesky(matrix_view(ar, ai, *n, *n, *lda));
    return 0;
}

}  // namespace kernels
}  // namespace arraxis
