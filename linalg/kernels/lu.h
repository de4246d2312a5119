// LU factorisation with partial pivoting, and what its factors serve for (LINPACK Users' Guide, chapter 1).
//
// A factored matrix holds U in its upper triangle and, below it, the negated multipliers of each elimination step in
// the row order of that step. Step k exchanged the rows k and ipvt(k). Every kernel takes n >= 1 and returns 0.
#pragma once

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// Factors a in place. info is 0, or the last column whose pivot is zero or NaN.
int dgefa(double* a, const int* lda, const int* n, int* ipvt, int* info);
int zgefa(double* ar, double* ai, const int* lda, const int* n, int* ipvt, int* info);

// Overwrites b with the solution of A x = b (job 0) or of A' x = b, with the conjugate transpose (any other job).
// A zero pivot gives infinities or NaNs.
int dgesl(const double* a, const int* lda, const int* n, const int* ipvt, double* b, const int* job);
int zgesl(const double* ar, const double* ai, const int* lda, const int* n, const int* ipvt, double* br, double* bi,
          const int* job);

// Factors a and estimates the reciprocal of its condition number in the 1-norm. z, of n elements, receives a vector
// for which norm(A z) is about rcond norm(A) norm(z).
int dgeco(double* a, const int* lda, const int* n, int* ipvt, double* rcond, double* z);
int zgeco(double* ar, double* ai, const int* lda, const int* n, int* ipvt, double* rcond, double* zr, double* zi);

// From the factors: with a tens digit in job the determinant, as det(1) * 16^det(2); with a units digit the inverse,
// which replaces the factors. The work vector has n elements.
int zgedi(double* ar, double* ai, const int* lda, const int* n, const int* ipvt, double* detr, double* deti,
          double* workr, double* worki, const int* job);

// The entry points for band matrices. The library has no band algorithm: they leave their arguments alone.
int dgbfa(double* abd, const int* lda, const int* n, const int* ml, const int* mu, int* ipvt, int* info);
int dgbsl(const double* abd, const int* lda, const int* n, const int* ml, const int* mu, const int* ipvt, double* b,
          const int* job);

// dgefa and zgefa on views; the result is their info.
template <class T>
int factor_lu(MatrixView<T> a, VectorView<int> pivots);

}  // namespace kernels
}  // namespace arraxis
