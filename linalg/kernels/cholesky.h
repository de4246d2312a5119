// The Cholesky factorisation A = R' R (LINPACK Users' Guide, chapter 3).
#pragma once

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// Overwrites the upper triangle of a with R; the rest is neither read nor written. info is 0, or the first column
// whose pivot is not real and positive, in which case the columns before it hold their part of R. Both return 0.
int dpofa(double* a, const int* lda, const int* n, int* info);
int zpofa(double* ar, double* ai, const int* lda, const int* n, int* info);

// The factorisation of dpofa and zpofa row by row at every order, which returns info: what the blocked form agrees
// with up to rounding.
template <class T>
int factor_cholesky_unblocked(MatrixView<T> a);

}  // namespace kernels
}  // namespace arraxis
