#include "linalg/kernels/rotation.h"

#include <cmath>

#include "arith/blas.h"
#include "arith/engine/processor.h"

inline namespace arraxis {
namespace kernels {

void rotate(Rotation g, VectorView<double> x, VectorView<double> y) {
    const int count = x.size();
    const int x_stride = x.stride();
    const int y_stride = y.stride();
    drot_(&count, x.data(), &x_stride, y.data(), &y_stride, &g.c, &g.s);
}

void rotate(Rotation g, VectorView<Complex> x, VectorView<Complex> y) {
    rotate(g, real_parts(x), real_parts(y));
    rotate(g, imaginary_parts(x), imaginary_parts(y));
}

ComplexRotation make_complex_rotation(Complex& a, double b) {
    const double r = modulus(Complex(modulus(a), b));
    const ComplexRotation g{a / r, b / r};
    a = r;
    return g;
}

namespace {

// The arithmetic of the general loop below, written out for contiguous vectors that do not overlap, so that several
// elements take one instruction, as wide as the processor has. There is no fused multiply-add, so every width gives the
// same bits.
void rotate_contiguous(int count, double cr, double ci, double s, double* __restrict xr, double* __restrict xi,
                       double* __restrict yr, double* __restrict yi) {
    const double conjugate_ci = -ci;
    for (int k = 0; k < count; ++k) {
        const double ur = xr[k], ui = xi[k], lr = yr[k], li = yi[k];
        xr[k] = (cr * ur - conjugate_ci * ui) + s * lr;
        xi[k] = (cr * ui + conjugate_ci * ur) + s * li;
        yr[k] = (cr * lr - ci * li) - s * ur;
        yi[k] = (cr * li + ci * lr) - s * ui;
    }
}

}  // namespace

void rotate(ComplexRotation g, VectorView<Complex> x, VectorView<Complex> y) {
    if (x.stride() == 1 && y.stride() == 1) {
        return run_widened([&] {
            rotate_contiguous(x.size(), g.c.re, g.c.im, g.s, x.data().re, x.data().im, y.data().re, y.data().im);
        });
    }
    for (int k = 1; k <= x.size(); ++k) {
        const Complex upper = x(k);
        const Complex lower = y(k);
        x(k) = conjugate(g.c) * upper + g.s * lower;
        y(k) = g.c * lower - g.s * upper;
    }
}

}  // namespace kernels
}  // namespace arraxis
