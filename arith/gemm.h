// The product of full matrices whose real and imaginary parts lie apart.
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

// C := alpha op(A) op(B) + beta C with the arguments of DGEMM, so that C need not be set when beta is 0. A null
// imaginary part stands for a real operand; with a null ci only the real part of the result is formed.
void cmat_gemm(const char* transa, const char* transb, const int* m, const int* n, const int* k, const double* alpha,
               const double* ar, const double* ai, const int* lda, const double* br, const double* bi, const int* ldb,
               const double* beta, double* cr, double* ci, const int* ldc);

// Whether a * b is formed by the small-product step, without a call of the BLAS, rather than by the general path.
bool small_product_serves(const M<double>& a, const M<double>& b);

}  // namespace arraxis
