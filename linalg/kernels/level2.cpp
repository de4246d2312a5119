#include "linalg/kernels/level2.h"

#include <algorithm>

#include "arith/blas.h"
#include "arith/blas_threads.h"
#include "linalg/kernels/level1.h"

inline namespace arraxis {
namespace kernels {

void multiply_vector(double alpha, MatrixView<double> a, Form form, VectorView<double> x, bool, double beta,
                     VectorView<double> y) {
    if (y.size() == 0) return;
    if (x.size() == 0 || alpha == 0) {
        if (beta == 0) {
            fill(0, y);
        } else {
            scale(beta, y);
        }
        return;
    }
    const int m = a.rows(), n = a.cols(), lda = std::max(a.leading_dimension(), std::max(m, 1));
    const int incx = x.stride(), incy = y.stride();
    shared_dgemv(form == Form::adjoint ? "T" : "N", m, n, alpha, a.data(), lda, x.data(), incx, beta, y.data(), incy);
}

// With a = ar + i sa ai and x = xr + i sx xi, form(a) x has the real part ar xr - sa sx ai xi and the imaginary part
// sx ar xi + sa ai xr, where ar and ai are transposed for the adjoint.
void multiply_vector(double alpha, MatrixView<Complex> a, Form form, VectorView<Complex> x, bool conjugate_x,
                     double beta, VectorView<Complex> y) {
    const double sa = form == Form::plain ? 1 : -1;
    const double sx = conjugate_x ? -1 : 1;
    const MatrixView<double> ar = real_parts(a), ai = imaginary_parts(a);
    const VectorView<double> xr = real_parts(x), xi = imaginary_parts(x);
    const VectorView<double> yr = real_parts(y), yi = imaginary_parts(y);
    multiply_vector(alpha, ar, form, xr, false, beta, yr);
    multiply_vector(-alpha * sa * sx, ai, form, xi, false, 1, yr);
    multiply_vector(alpha * sx, ar, form, xi, false, beta, yi);
    multiply_vector(alpha * sa, ai, form, xr, false, 1, yi);
}

}  // namespace kernels
}  // namespace arraxis
