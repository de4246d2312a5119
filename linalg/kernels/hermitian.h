// The eigenproblem of a hermitian matrix: reduction to a real tridiagonal one, the implicit QL iteration on that, and
// the way back for the eigenvectors (Martin, Reinsch and Wilkinson, 1968).
//
// For a real symmetric matrix pass null imaginary arrays: the same steps then run on real numbers.
#pragma once

#include "linalg/kernels/crossovers.h"

inline namespace arraxis {
namespace kernels {

// Reduces the matrix whose lower triangle is in a. d receives the diagonal, e(2:n) the subdiagonal and e2 its squares.
// The rows of the strict lower triangle of a receive the vectors of the reflections, and the 2-by-n tau the phases that
// make the subdiagonal real. A row smaller than near_underflow counts as zero. The strict upper triangle of a is work
// space.
int htridi(const int* nm, const int* n, double* ar, double* ai, double* d, double* e, double* e2, double* tau,
           const Crossovers& crossovers = measured_crossovers);

// Overwrites d with the eigenvalues of the tridiagonal matrix, ascending, and destroys e. imtql2 also multiplies z by
// the eigenvectors. ierr receives 0, or the index of the eigenvalue that did not converge.
int imtql1(const int* n, double* d, double* e, int* ierr);
int imtql2(const int* nm, const int* n, double* d, double* e, double* z, int* ierr,
           const Crossovers& crossovers = measured_crossovers);

// Turns m eigenvectors of the tridiagonal matrix, given in zr, into those of the matrix that htridi reduced.
int htribk(const int* nm, const int* n, const double* ar, const double* ai, const double* tau, const int* m, double* zr,
           double* zi, const Crossovers& crossovers = measured_crossovers);

}  // namespace kernels
}  // namespace arraxis
