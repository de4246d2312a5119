/*
 * Writes the transpose of one real matrix into another, which needs a row for each column of the
 * source and a column for each row. The first call asks the processor for AVX2, and that answer
 * picks the tiled or the plain loop from then on. The target is written while the source is still
 * being read, so the two must not overlap.
 */
#include "linalg/kernels/transpose.h"

#include <immintrin.h>

#include <cstddef>

inline namespace arraxis {
namespace kernels {
namespace {

// b = a', in tiles of 4 by 4 that take eight loads and stores each where the processor has 256-bit vectors.
__attribute__((target("avx2"))) void transpose_by_tiles(MatrixView<double> a, MatrixView<double> b) {
    const int rows = a.rows(), cols = a.cols();
    const std::ptrdiff_t lda = a.leading_dimension(), ldb = b.leading_dimension();
    const double* from = a.data();
    double* to = b.data();
    int col = 0;
    for (; col + 4 <= cols; col += 4) {
        int row = 0;
        for (; row + 4 <= rows; row += 4) {
            const double* x = from + row + col * lda;
            const __m256d c0 = _mm256_loadu_pd(x), c1 = _mm256_loadu_pd(x + lda), c2 = _mm256_loadu_pd(x + 2 * lda),
                          c3 = _mm256_loadu_pd(x + 3 * lda);
            // Unpacking pairs columns within each 128-bit half: low01 holds a00 a01 a20 a21.
            // Joining the lower halves of low01 and low23 (0x20) then gives row 0, the upper
            // halves (0x31) row 2; the high pairs give rows 1 and 3.
            const __m256d low01 = _mm256_unpacklo_pd(c0, c1), high01 = _mm256_unpackhi_pd(c0, c1);
            const __m256d low23 = _mm256_unpacklo_pd(c2, c3), high23 = _mm256_unpackhi_pd(c2, c3);
            double* y = to + col + row * ldb;
            _mm256_storeu_pd(y, _mm256_permute2f128_pd(low01, low23, 0x20));
            _mm256_storeu_pd(y + ldb, _mm256_permute2f128_pd(high01, high23, 0x20));
            _mm256_storeu_pd(y + 2 * ldb, _mm256_permute2f128_pd(low01, low23, 0x31));
            _mm256_storeu_pd(y + 3 * ldb, _mm256_permute2f128_pd(high01, high23, 0x31));
        }
        // With 6 rows and 5 columns, this takes rows 4 and 5 of the first four columns, and the
        // last loop takes column 4.
        for (; row < rows; ++row) {
            for (int j = 0; j < 4; ++j) to[col + j + row * ldb] = from[row + (col + j) * lda];
        }
    }
    for (; col < cols; ++col) {
        for (int row = 0; row < rows; ++row) to[col + row * ldb] = from[row + col * lda];
    }
}

}  // namespace

void transpose(MatrixView<double> a, MatrixView<double> b) {
    static const bool has_vectors = __builtin_cpu_supports("avx2");
    if (has_vectors) return transpose_by_tiles(a, b);
    for (int col = 1; col <= a.cols(); ++col) {
        for (int row = 1; row <= a.rows(); ++row) b(col, row) = a(row, col);
    }
}

}  // namespace kernels
}  // namespace arraxis
