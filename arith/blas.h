// The routines of the installed BLAS that the library calls, with the reference interface: every argument is passed by
// address, and the length of each text argument follows the others.
#pragma once

#include <cstddef>

extern "C" {

// These declarations let C++ call the Fortran routines directly, so sizes, increments and scalars
// must be variables whose address can be passed. Matrices lie column by column, with lda, ldb or
// ldc elements from one column to the next. The routines write their results into the caller's
// arrays, except for dasum_, ddot_, dnrm2_ and idamax_, which return a value.
double dasum_(const int* n, const double* x, const int* incx);
void daxpy_(const int* n, const double* alpha, const double* x, const int* incx, double* y, const int* incy);
void dcopy_(const int* n, const double* x, const int* incx, double* y, const int* incy);
double ddot_(const int* n, const double* x, const int* incx, const double* y, const int* incy);
double dnrm2_(const int* n, const double* x, const int* incx);
void drot_(const int* n, double* x, const int* incx, double* y, const int* incy, const double* c, const double* s);
void dscal_(const int* n, const double* alpha, double* x, const int* incx);
void dswap_(const int* n, double* x, const int* incx, double* y, const int* incy);
// The position returned counts from 1, so a C++ index is one less; with no elements it is 0.
int idamax_(const int* n, const double* x, const int* incx);

void dgemv_(const char* trans, const int* m, const int* n, const double* alpha, const double* a, const int* lda,
            const double* x, const int* incx, const double* beta, double* y, const int* incy, std::size_t trans_length);
// With beta zero, c is written without being read, so it may start uninitialised; c must not
// overlap a or b.
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k, const double* alpha,
            const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
            const int* ldc, std::size_t transa_length, std::size_t transb_length);
// Only the triangle of c that uplo names is updated; a caller that needs the full symmetric matrix
// must mirror it.
void dsyrk_(const char* uplo, const char* trans, const int* n, const int* k, const double* alpha, const double* a,
            const int* lda, const double* beta, double* c, const int* ldc, std::size_t uplo_length,
            std::size_t trans_length);
// The solution replaces the right-hand sides in b, so a caller that needs them later must keep a
// copy.
void dtrsm_(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
            const double* alpha, const double* a, const int* lda, double* b, const int* ldb, std::size_t side_length,
            std::size_t uplo_length, std::size_t transa_length, std::size_t diag_length);
void dtrmm_(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
            const double* alpha, const double* a, const int* lda, double* b, const int* ldb, std::size_t side_length,
            std::size_t uplo_length, std::size_t transa_length, std::size_t diag_length);
// Only the triangle of a named by uplo is read, so the other may hold anything.
void dsymv_(const char* uplo, const int* n, const double* alpha, const double* a, const int* lda, const double* x,
            const int* incx, const double* beta, double* y, const int* incy, std::size_t uplo_length);
void dsyr2k_(const char* uplo, const char* trans, const int* n, const int* k, const double* alpha, const double* a,
             const int* lda, const double* b, const int* ldb, const double* beta, double* c, const int* ldc,
             std::size_t uplo_length, std::size_t trans_length);

}  // extern "C"
