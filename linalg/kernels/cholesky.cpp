#include "linalg/kernels/cholesky.h"

#include <algorithm>
#include <cmath>

#include "arith/blas.h"
#include "arith/blas_threads.h"
#include "linalg/kernels/level1.h"
#include "linalg/kernels/level3.h"

inline namespace arraxis {
namespace kernels {

// Row by row, so that nearly all the work is one product of a matrix and a vector for each row.
template <class T>
int factor_cholesky_unblocked(MatrixView<T> a) {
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

template int factor_cholesky_unblocked(MatrixView<double>);
template int factor_cholesky_unblocked(MatrixView<Complex>);

namespace {

// Below this order the rows go one by one; above, blocks of this many rows.
constexpr int cholesky_block_rows = 64;
constexpr int cholesky_blocked_order = 96;

// Overwrites b with the solution of R' x = b, for the upper triangle R of a square r.
void solve_adjoint_upper(MatrixView<double> r, MatrixView<double> b) {
    if (b.empty()) return;
    const int m = b.rows(), ldr = r.leading_dimension(), ldb = b.leading_dimension();
    // The columns are solved independently: in parts, a part to a thread.
    const auto solve = [&](MatrixView<double> part) {
        const double one = 1;
        const int n = part.cols();
        dtrsm_("L", "U", "T", "N", &m, &n, &one, r.data(), &ldr, part.data(), &ldb, 1, 1, 1, 1);
    };
    const int parts = product_parts(b.cols(), 0.5 * m * m * b.cols());
    run_parts(parts, [&](int part) {
        const int first = part_start(part, parts, b.cols()) + 1, last = part_start(part + 1, parts, b.cols());
        if (first <= last) solve(b.block(1, m, first, last));
    });
}

// Column by column: a small share of the work, as r has only a block's rows.
void solve_adjoint_upper(MatrixView<Complex> r, MatrixView<Complex> b) {
    for (int col = 1; col <= b.cols(); ++col) {
        const VectorView<Complex> x = b.column(col);
        for (int k = 1; k <= r.cols(); ++k) {
            x(k) -= inner_product(r.column(k).first(k - 1), x.first(k - 1));
            x(k) /= real_part(Complex(r(k, k)));
        }
    }
}

// Right-looking by blocks of rows (Golub and Van Loan, 4.2.9): with R11 of the diagonal block,
// R12 = R11' \ A12 and A22 -= R12' R12, which is nearly all the work, in one product of matrices.
template <class T>
int factor_cholesky_blocked(MatrixView<T> a) {
    const int n = a.cols();
    for (int first = 1; first <= n; first += cholesky_block_rows) {
        const int last = std::min(first + cholesky_block_rows - 1, n);
        const MatrixView<T> diagonal = a.block(first, last, first, last);
        if (const int info = factor_cholesky_unblocked(diagonal); info != 0) return first - 1 + info;
        const MatrixView<T> beside = a.block(first, last, last + 1, n);
        solve_adjoint_upper(diagonal, beside);
        subtract_gram_upper(beside, a.block(last + 1, n, last + 1, n));
    }
    return 0;
}

template <class T>
int factor_cholesky(MatrixView<T> a) {
    return a.cols() < cholesky_blocked_order ? factor_cholesky_unblocked(a) : factor_cholesky_blocked(a);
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
