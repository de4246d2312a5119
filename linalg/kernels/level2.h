// Products of a matrix and a vector on views, with one name for real and complex data. The BLAS does the work; a
// split-complex product is four real ones.
#pragma once

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// How the matrix enters the product: as it is, conjugated and transposed, or conjugated only.
enum class Form { plain, adjoint, conjugate };

// y = alpha form(a) x + beta y, with conj(x) for x when conjugate_x is set. The vectors may have any stride; y shares
// no element with a or x. For real data the conjugations do nothing.
void multiply_vector(double alpha, MatrixView<double> a, Form form, VectorView<double> x, bool conjugate_x, double beta,
                     VectorView<double> y);
void multiply_vector(double alpha, MatrixView<Complex> a, Form form, VectorView<Complex> x, bool conjugate_x,
                     double beta, VectorView<Complex> y);

}  // namespace kernels
}  // namespace arraxis
