// The QZ algorithm for the real generalised eigenproblem a x = lambda b x (Moler and Stewart, 1973).
//
// Call the four kernels in order. With a non-zero matz they gather their transformations in q and z, so that q a z and
// q b z of the original matrices are the present ones; q may be null. Without it only the eigenvalues mean anything.
#pragma once

inline namespace arraxis {
namespace kernels {

// Makes a upper Hessenberg and b upper triangular.
int qzhes(const int* nm, const int* n, double* a, double* b, const int* matz, double* z, double* q);

// Makes a quasi-triangular. eps1 is the relative size of a negligible element; 0 means the machine epsilon. For n > 1,
// b(n, 1) receives the absolute size of one in b, for the two kernels that follow. ierr receives 0, or the index of the
// eigenvalue at which the iteration gave up.
int qzit(const int* nm, const int* n, double* a, double* b, const double* eps1, const int* matz, double* z, double* q,
         int* ierr);

// Splits the 2-by-2 blocks that have real eigenvalues, and gives each eigenvalue as (alfr + i alfi) / beta with
// beta >= 0. Of a conjugate pair the one with the positive imaginary part comes first.
int qz_values(const int* nm, const int* n, double* a, double* b, double* alfr, double* alfi, double* beta,
              const int* matz, double* z, double* q);

// Turns z into the eigenvectors, packed as by hqr2 and not normalised. b is destroyed.
int qzvec(const int* nm, const int* n, double* a, double* b, const double* alfr, const double* alfi, const double* beta,
          double* z);

}  // namespace kernels
}  // namespace arraxis
