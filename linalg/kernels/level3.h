// Products of matrices on views, with one name for real and complex data. The BLAS does the work; a split-complex
// product is four real ones.
#pragma once

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// How an operand enters a product: as it is, transposed, or conjugated and transposed.
enum class Op { none, transpose, adjoint };

// c = alpha op_a(a) op_b(b) + beta c. The inner size may be 0; c shares no element with a or b.
void multiply(double alpha, MatrixView<double> a, Op op_a, MatrixView<double> b, Op op_b, double beta,
              MatrixView<double> c);
void multiply(double alpha, MatrixView<Complex> a, Op op_a, MatrixView<Complex> b, Op op_b, double beta,
              MatrixView<Complex> c);

// b = b U for the upper triangle U of the square u, which shares no element with b.
void multiply_by_upper_triangle(MatrixView<double> b, MatrixView<double> u);

// The upper triangle of c -= a' a, where a has as many columns as c; below the diagonal c is neither read nor
// written, and the imaginary parts of its diagonal are left as they are.
void subtract_gram_upper(MatrixView<double> a, MatrixView<double> c);
void subtract_gram_upper(MatrixView<Complex> a, MatrixView<Complex> c);

}  // namespace kernels
}  // namespace arraxis
