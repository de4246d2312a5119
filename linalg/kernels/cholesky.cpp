#include "linalg/kernels/cholesky.h"

#include <cmath>

#include "linalg/kernels/level1.h"

inline namespace arraxis {
namespace kernels {
namespace {

// Row by row, so that nearly all the work is one product of a matrix and a vector for each row.
template <class T>
int factor_cholesky(MatrixView<T> a) {
    const int n = a.cols();
    for (int k = 1; k <= n; ++k) {
        const VectorView<T> above = a.column(k).first(k - 1);
        double pivot = real_part(a(k, k));
        for (int row = 1; row < k; ++row) pivot -= squared_modulus(above(row));
        if (!(pivot > 0) || imaginary_part(a(k, k)) != 0) return k;
        const double root = std::sqrt(pivot);
        a(k, k) = root;
        const VectorView<T> beside = a.row(k).from(k + 1);
        add_inner_products(-1, above, a.block(1, k - 1, k + 1, n), beside);
        for (int col = 1; col <= beside.size(); ++col) beside(col) /= root;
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
