// The Householder QR factorisation of a matrix in full storage.
#pragma once

#include <vector>

#include "arraxis/value.h"

inline namespace arraxis {

enum class Pivoting { none, columns };

// A E = Q R.
class DenseQr {
public:
    // Overwrites a working copy that is not empty.
    DenseQr(const M<double>& a, Pivoting pivoting);

    // R and the Householder vectors, as the kernels leave them.
    const M<double>& packed() const { return packed_; }

    // The first columns of Q, and the first rows of R.
    M<double> q(int columns) const;
    M<double> r(int rows) const;

    // With pivoting, column k of A E is column order()[k - 1] of A.
    const std::vector<int>& order() const { return order_; }

    // With pivoting, the x of least residual that has zeros for the columns past the square part of R; all NaN when
    // that part is singular. b, which is complex if and only if A is, is overwritten.
    M<double> solve(const M<double>& b) const;

private:
    // Runs a job of the kernel, with its first reflections, in place on a column of y. Returns the kernel's status.
    int apply(int job, int reflections, const M<double>& y, int col) const;

    M<double> packed_;
    M<double> heads_;
    std::vector<int> order_;
};

}  // namespace arraxis
