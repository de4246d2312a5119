// The routines of the installed LAPACK that the library calls, with the same conventions as in arith/blas.h.
#pragma once

#include <cstddef>

extern "C" {

// Binds the Fortran routines for general, tridiagonal and triangular matrices: scalars go by
// address too, and the length of each character argument follows by value at the end. dgetrf_ and
// dgttrf_ overwrite the matrix with its factors and fill ipiv, so they must run before the solve
// or inverse that takes these.
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work, const int* lwork, int* info);
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda, const int* ipiv,
             double* b, const int* ldb, int* info, std::size_t trans_length);
void dgttrf_(const int* n, double* dl, double* d, double* du, double* du2, int* ipiv, int* info);
void dgttrs_(const char* trans, const int* n, const int* nrhs, const double* dl, const double* d, const double* du,
             const double* du2, const int* ipiv, double* b, const int* ldb, int* info, std::size_t trans_length);
void dtrtri_(const char* uplo, const char* diag, const int* n, double* a, const int* lda, int* info,
             std::size_t uplo_length, std::size_t diag_length);
void dlaswp_(const int* n, double* a, const int* lda, const int* k1, const int* k2, const int* ipiv, const int* incx);

}  // extern "C"
