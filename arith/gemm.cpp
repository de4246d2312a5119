/*
 * Builds a complex product from up to four real ones, as real and imaginary parts lie in separate
 * arrays: cr gets ArBr - AiBi and ci gets ArBi + AiBr.
 */
#include "arith/gemm.h"

#include <cctype>
#include <cstddef>

#include "arith/blas_threads.h"

inline namespace arraxis {
namespace {

// What the real products of one complex product have in common.
struct ProductLayout {
    const char *transa, *transb;
    const int *m, *n, *k, *lda, *ldb, *ldc;

    // c := alpha op(a) op(b) + beta c. DGEMM would first repack the matrix, which does not pay for a single vector.
    void multiply(double alpha, const double* a, const double* b, double beta, double* c) const {
        // An empty inner dimension stays with DGEMM, which still applies beta to C, while DGEMV
        // returns at once on an empty matrix.
        const bool plain = std::toupper(*transa) == 'N' && std::toupper(*transb) == 'N' && *k > 0;
        // A row times B is computed as B' times that row. Elements of a row lie lda apart in a,
        // and ldc apart in c.
        if (plain && *m == 1) {
            shared_dgemv("T", *k, *n, alpha, b, *ldb, a, *lda, beta, c, *ldc);
        } else if (plain && *n == 1) {
            shared_dgemv("N", *m, *k, alpha, a, *lda, b, 1, beta, c, 1);
        } else {
            shared_dgemm(transa, transb, *m, *n, *k, alpha, a, *lda, b, *ldb, beta, c, *ldc);
        }
    }

    // A beta of 0 writes zeros without reading c, which may be unset or hold NaN.
    void scale(double beta, double* c) const {
        for (int col = 0; col < *n; ++col) {
            double* column = c + std::ptrdiff_t{col} * *ldc;
            for (int row = 0; row < *m; ++row) column[row] = beta == 0 ? 0 : beta * column[row];
        }
    }
};

}  // namespace

void cmat_gemm(const char* transa, const char* transb, const int* m, const int* n, const int* k, const double* alpha,
               const double* ar, const double* ai, const int* lda, const double* br, const double* bi, const int* ldb,
               const double* beta, double* cr, double* ci, const int* ldc) {
    if (*m == 0 || *n == 0) return;
    const ProductLayout layout{transa, transb, m, n, k, lda, ldb, ldc};
    layout.multiply(*alpha, ar, br, *beta, cr);
    // beta went in with the first product, so this one adds with 1.
    if (ai && bi) layout.multiply(-*alpha, ai, bi, 1, cr);
    if (!ci) return;
    if (bi) layout.multiply(*alpha, ar, bi, *beta, ci);
    if (ai) layout.multiply(*alpha, ai, br, bi ? 1 : *beta, ci);
    if (!ai && !bi) layout.scale(*beta, ci);
}

}  // namespace arraxis
