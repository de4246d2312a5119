// Reduction of the central block of a matrix to upper Hessenberg form (Martin and Wilkinson, 1968).
//
// The reductions leave the form on and above the subdiagonal of a, and a record of their transformations below it.
#pragma once

#include "linalg/kernels/crossovers.h"
#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// By elimination with row exchanges. pivots(m) receives the row that was exchanged with row m.
int elmhes(const int* nm, const int* n, const int* low, const int* igh, double* a, int* pivots,
           const Crossovers& crossovers = measured_crossovers);

// The reduction of elmhes with each elimination reaching the matrix at once, at every order: what the blocked form
// agrees with up to rounding, with the same pivots.
void reduce_by_elimination_unblocked(MatrixView<double> a, int low, int high, VectorView<int> pivots);

// z receives the transformation of elmhes: the original matrix is z H / z.
int eltran(const int* nm, const int* n, const int* low, const int* igh, const double* a, const int* pivots, double* z);

// By reflections. ort has igh elements and receives the first element of the vector of each reflection. A column whose
// lower part is smaller than near_underflow counts as reduced, so a tiny matrix is to be scaled up first.
int orthes(const int* nm, const int* n, const int* low, const int* igh, double* a, double* ort);
int corth(const int* nm, const int* n, const int* low, const int* igh, double* ar, double* ai, double* ortr,
          double* orti);

// The reduction of orthes and corth, and the product of ortran, with each reflection reaching the matrix at once, at
// every order: what the blocked forms agree with up to rounding. The arguments are as for corth and ortran.
template <class T>
void reduce_by_reflections_unblocked(MatrixView<T> a, int low, int high, VectorView<T> ort);
template <class T>
void multiply_reflections_unblocked(MatrixView<T> a, int low, int high, VectorView<T> ort, MatrixView<T> z);

// z receives the transformation of orthes or corth: the original matrix is z H z'. ort is used up.
int ortran(const int* nm, const int* n, const int* low, const int* igh, const double* a, double* ort, double* z);
void accumulate_reflections(MatrixView<Complex> a, int low, int high, VectorView<Complex> ort, MatrixView<Complex> z);

}  // namespace kernels
}  // namespace arraxis
