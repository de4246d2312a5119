// The square matrices that the eigenvalue functions are tried on, and LAPACK's eigenvalues to compare with.
#pragma once

#include <complex>
#include <vector>

#include "tests/linalg/matrices.h"

// The square test matrices, and hermitian, defective, clustered, reducible and slowly converging ones.
std::vector<TestMatrix> eigen_test_matrices();

// The matrix with these eigenvalues, and ones above the diagonal if `defective`, in a random orthogonal basis.
Array with_spectrum(const std::vector<double>& values, bool defective = false);

// Real double shifts stall on this one.
Array stalling_matrix();

Array lapack_eigenvalues(const Array& a);

// The largest distance between partners when each element of one array takes the nearest free one of the other.
double distance_as_sets(const Array& first, const Array& second);
