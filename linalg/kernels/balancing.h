// Balancing of a square matrix before its eigenvalues are sought (Parlett and Reinsch, 1969).
//
// Here and in the other eigenvalue kernels nm is the leading dimension, n the order, and rows and columns low to igh
// are the central block: outside it the matrix is already upper triangular.
#pragma once

inline namespace arraxis {
namespace kernels {

// Overwrites a with a similar matrix: permuted so that the central block is as small as it can be, and scaled by powers
// of 2 so that each row of the block is about as large as its column. Inside the block scale(k) receives the factor of
// column k, outside it the index with which k was exchanged.
int balanc(const int* nm, const int* n, double* a, int* low, int* igh, double* scale);
int cbal(const int* nm, const int* n, double* ar, double* ai, int* low, int* igh, double* scale);

// Turns the m columns of z from eigenvectors of the balanced matrix into eigenvectors of the original one.
int balbak(const int* nm, const int* n, const int* low, const int* igh, const double* scale, const int* m, double* z);
int cbabk2(const int* nm, const int* n, const int* low, const int* igh, const double* scale, const int* m, double* zr,
           double* zi);

}  // namespace kernels
}  // namespace arraxis
