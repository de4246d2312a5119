// The double-shift QR iteration on a real upper Hessenberg matrix (Martin, Peters and Wilkinson, 1970).
//
// h is destroyed; what lies below its subdiagonal is ignored. The eigenvalues go to wr and wi, the two of a conjugate
// pair side by side and the one with the positive imaginary part first. ierr receives 0, or the index of the
// eigenvalue at which the iteration gave up.
#pragma once

#include "linalg/kernels/crossovers.h"
#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

int hqr(const int* nm, const int* n, const int* low, const int* igh, double* h, double* wr, double* wi, int* ierr);

// Also turns z, the transformation of the reduction to Hessenberg form, into the eigenvectors, which are not
// normalised. The two columns of a pair receive the real and the imaginary part of the vector of its first eigenvalue.
int hqr2(const int* nm, const int* n, const int* low, const int* igh, double* h, double* wr, double* wi, double* z,
         int* ierr);

// hqr (for an empty z) or hqr2, whose sweeps chase their bulges in windows of that many rows and columns, at least 4,
// and whose reflections reach z, and the rows right of the active block, after up to `delayed_sweeps` sweeps (at once
// for 0). Every window size and delay gives the same results to the last bit: a window of 4 without delay is that of
// a reflection that reaches the whole matrix at once.
void real_schur_iteration(MatrixView<double> h, int low, int high, VectorView<Complex> roots, MatrixView<double> z,
                          int window, int delayed_sweeps, int& status,
                          const Crossovers& crossovers = measured_crossovers);

}  // namespace kernels
}  // namespace arraxis
