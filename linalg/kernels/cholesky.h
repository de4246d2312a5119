// The Cholesky factorisation A = R' R (LINPACK Users' Guide, chapter 3).
#pragma once

inline namespace arraxis {
namespace kernels {

// Overwrites the upper triangle of a with R; the rest is neither read nor written. info is 0, or the first column
// whose pivot is not real and positive, in which case the columns before it hold their part of R. Both return 0.
int dpofa(double* a, const int* lda, const int* n, int* info);
int zpofa(double* ar, double* ai, const int* lda, const int* n, int* info);

}  // namespace kernels
}  // namespace arraxis
