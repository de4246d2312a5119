// Plane rotations (Golub and Van Loan, 5.1.8).
#pragma once

#include <cmath>

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// The matrix [c s; -s c].
struct Rotation {
    double c;
    double s;
};

// The rotation that takes (a, b) to (r, 0); a becomes r. The sign of r is that of the operand of larger magnitude,
// of b on a tie. Two zeros give the identity. Inline, as the chase of a bulge makes one rotation after another.
inline Rotation make_rotation(double& a, double b) {
    const double larger = std::abs(a) > std::abs(b) ? a : b;
    if (larger == 0) return {1, 0};
    const double lift = std::abs(larger) < near_underflow ? 1 / near_underflow : 1;
    const double r = std::copysign(modulus(Complex(lift * a, lift * b)), larger);
    const Rotation g{lift * a / r, lift * b / r};
    a = r / lift;
    return g;
}

// (x, y) becomes (c x + s y, c y - s x).
inline void rotate(Rotation g, double& x, double& y) {
    const double rotated_x = g.c * x + g.s * y;
    y = g.c * y - g.s * x;
    x = rotated_x;
}

void rotate(Rotation g, VectorView<double> x, VectorView<double> y);
void rotate(Rotation g, VectorView<Complex> x, VectorView<Complex> y);

// The matrix [conj(c) s; -s c].
struct ComplexRotation {
    Complex c;
    double s;
};

// The rotation that takes (a, b) to (r, 0) with a positive r; a becomes r. b must not be near underflow.
ComplexRotation make_complex_rotation(Complex& a, double b);

// What to apply to two columns in order to undo, in a similarity, what g did to two rows.
inline ComplexRotation for_columns(ComplexRotation g) { return {conjugate(g.c), g.s}; }

// (x, y) becomes (conj(c) x + s y, c y - s x).
void rotate(ComplexRotation g, VectorView<Complex> x, VectorView<Complex> y);

}  // namespace kernels
}  // namespace arraxis
