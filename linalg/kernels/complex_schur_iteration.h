// The shifted QR iteration on the complex upper Hessenberg matrix that corth leaves (Peters and Wilkinson, 1970).
//
// The eigenvalues go to wr and wi. ierr receives 0, or the index of the eigenvalue at which the iteration gave up.
// What lies below the subdiagonal of h stays there.
#pragma once

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// The eigenvalues alone; h is destroyed.
int comqr(const int* nm, const int* n, const int* low, const int* igh, double* hr, double* hi, double* wr, double* wi,
          int* ierr);

// Also the eigenvectors of the matrix that corth reduced, in z and not normalised. ort is used up.
int comqr2(const int* nm, const int* n, const int* low, const int* igh, double* ortr, double* orti, double* hr,
           double* hi, double* wr, double* wi, double* zr, double* zi, int* ierr);

// The jobs of comqr2_job. The Schur form T is left in the upper triangle of h.
constexpr int job_schur_form = 0;          // T; z is not touched
constexpr int job_schur_vectors = 1;       // T and the unitary z with which the matrix is z T z'
constexpr int job_eigenvectors = 2;        // what comqr2 gives
constexpr int job_hessenberg_vectors = 3;  // no iteration: the unitary z with which the matrix is z h z'

int comqr2_job(const int* nm, const int* n, const int* low, const int* igh, double* ortr, double* orti, double* hr,
               double* hi, double* wr, double* wi, double* zr, double* zi, const int* job, int* ierr);

// The iteration of comqr2_job on the whole of h, multiplying z unless it is empty, whose sweeps rotate rows in windows
// of that many columns, at least 1; returns ierr. Every window size gives the same results to the last bit: 1 is that
// of a rotation that reaches the whole row at once.
int complex_schur_iteration(MatrixView<Complex> h, int low, int high, VectorView<Complex> roots, MatrixView<Complex> z,
                            int window);

}  // namespace kernels
}  // namespace arraxis
