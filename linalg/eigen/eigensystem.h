// The standard and the generalised eigenproblem, for the built-ins that stand on them.
#pragma once

#include "arraxis/value.h"

inline namespace arraxis {

struct Eigensystem {
    M<double> values;   // a column
    M<double> vectors;  // of unit length, a column for each value; empty unless they were asked for
};

enum class Wanted { values, vectors };
enum class Balancing { off, on };

// Solves the problem of a square matrix that is not empty. An Inf or NaN in a matrix of order 2 or more, and an
// iteration that fails, give nothing but NaNs.
Eigensystem eig_worker(const M<double>& a, Wanted wanted, Balancing balancing = Balancing::on);

// The problem a v = b v d, and the forms aa = q a z and bb = q b z. Only d means anything when no vectors are wanted.
struct PencilSolution {
    M<double> v, d, aa, bb, q, z;
};

// Checks its arguments; all results are x_M after an error, and NaNs where those of eig_worker would be.
PencilSolution eig2_worker(const M<double>& a, const M<double>& b, Wanted wanted);

// Scales to unit length each column, unless it is zero, of a full matrix that the caller has made.
void normalize_columns(const M<double>& v);

// The unit eigenvectors of a real problem whose kernel has packed the real and the imaginary part for each conjugate
// pair among the complex `values` into two columns of z.
M<double> real_eigvec_to_complex(const M<double>& values, const M<double>& z);

// The diagonal matrix of a column of eigenvalues. Nothing but NaNs in the one gives nothing but NaNs in the other.
M<double> eigenvalue_matrix(const M<double>& values);

}  // namespace arraxis
