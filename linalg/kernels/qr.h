// Householder QR factorisation with optional column pivoting (LINPACK Users' Guide, chapter 9).
//
// A factored matrix holds R in its upper triangle. The vector of reflection k starts with qraux(k), which is 0 where
// there is no reflection, and goes on below the diagonal in column k. Every kernel takes n, p >= 1 and returns 0.
#pragma once

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// Factors the n-by-p matrix x in place; qraux, jpvt and work have p elements. Job 0 uses neither jpvt nor work. Any
// other job pivots: a column with a positive jpvt goes to the front, one with a negative jpvt to the back, the others
// are taken in order of their remaining norms, and jpvt receives the former number of each column.
int dqrdc(double* x, const int* ldx, const int* n, const int* p, double* qraux, int* jpvt, double* work,
          const int* job);
int zqrdc(double* xr, double* xi, const int* ldx, const int* n, const int* p, double* qrauxr, double* qrauxi, int* jpvt,
          double* workr, double* worki, const int* job);

// The results that a job of dqrsl and zqrsl may ask for, to be added up. The last three imply qty.
enum QrJob { qr_job_qy = 10000, qr_job_qty = 1000, qr_job_b = 100, qr_job_rsd = 10, qr_job_xb = 1 };

// With the factors of the first k columns X: qy = Q y, qty = Q' y, the b that minimises norm(y - X b), rsd = y - X b
// and xb = X b. What is not asked for is not touched; y may share its array with qy, or with qty and b. info is 0, or
// the last column with a zero on the diagonal of R, which leaves b unfinished.
int dqrsl(double* x, const int* ldx, const int* n, const int* k, const double* qraux, const double* y, double* qy,
          double* qty, double* b, double* rsd, double* xb, const int* job, int* info);
int zqrsl(double* xr, double* xi, const int* ldx, const int* n, const int* k, const double* qrauxr,
          const double* qrauxi, const double* yr, const double* yi, double* qyr, double* qyi, double* qtyr,
          double* qtyi, double* br, double* bi, double* rsdr, double* rsdi, double* xbr, double* xbi, const int* job,
          int* info);

// The factorisation of dqrdc and zqrdc (heads is qraux), and the Q of form_q, with the reflections taken one by one at
// every order: what the blocked forms agree with up to rounding.
template <class T>
void factor_qr_unblocked(MatrixView<T> x, VectorView<T> heads, VectorView<int> order, VectorView<T> work, bool pivot);
template <class T>
void form_q_unblocked(MatrixView<T> x, VectorView<T> heads, MatrixView<T> q);

// Overwrites q, which has as many rows as x, with the first columns of Q, for the factors that dqrdc or zqrdc left in x
// and heads.
template <class T>
void form_q(MatrixView<T> x, VectorView<T> heads, MatrixView<T> q);

}  // namespace kernels
}  // namespace arraxis
