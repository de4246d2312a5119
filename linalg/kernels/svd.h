// The singular value decomposition X = U S V' (LINPACK Users' Guide, chapter 11).
#pragma once

#include "linalg/kernels/crossovers.h"

inline namespace arraxis {
namespace kernels {

// The vectors that a job of dsvdc and zsvdc may ask for: one of the first two, the third, or their sum.
enum SvdJob { svd_job_full_u = 10, svd_job_economy_u = 20, svd_job_v = 1 };

// Decomposes and destroys the n-by-p matrix x, whose elements must be finite. s, of min(n + 1, p) elements, receives
// the singular values in descending order; u is n-by-n or, for economy, n-by-min(n, p); v is p-by-p; e and work are
// work vectors of p and n elements. info is 0, or the number of values left unresolved when one of them had not
// converged in max(100, 30 min(n, p)) steps; s and e are then a bidiagonal matrix with the singular values of x.
// Both return 0.
int dsvdc(double* x, const int* ldx, const int* n, const int* p, double* s, double* e, double* u, const int* ldu,
          double* v, const int* ldv, double* work, const int* job, int* info,
          const Crossovers& crossovers = measured_crossovers);
int zsvdc(double* xr, double* xi, const int* ldx, const int* n, const int* p, double* sr, double* si, double* er,
          double* ei, double* ur, double* ui, const int* ldu, double* vr, double* vi, const int* ldv, double* workr,
          double* worki, const int* job, int* info, const Crossovers& crossovers = measured_crossovers);

}  // namespace kernels
}  // namespace arraxis
