// A matrix together with the record of its balancing.
#pragma once

#include "linalg/kernels/balancing.h"
#include "linalg/operands.h"

inline namespace arraxis {

struct Balanced {
    // Takes over a working copy of a square matrix, with the record of no change.
    explicit Balanced(const M<double>& a) : matrix(a), record(filled_array({a.rows(), 1}, 1)), high(a.rows()) {}

    void balance() {
        const int n = matrix.rows();
        if (matrix.isc()) {
            kernels::cbal(&n, &n, matrix.pr, matrix.pi, &low, &high, record.pr);
        } else {
            kernels::balanc(&n, &n, matrix.pr, &low, &high, record.pr);
        }
    }

    // z = T z for a square z, where the balanced matrix is T \ a T.
    void transform_back(const M<double>& z) const {
        const int n = matrix.rows();
        if (z.isc()) {
            kernels::cbabk2(&n, &n, &low, &high, record.pr, &n, z.pr, z.pi);
        } else {
            kernels::balbak(&n, &n, &low, &high, record.pr, &n, z.pr);
        }
    }

    M<double> matrix;
    M<double> record;

    // Outside these rows and columns the matrix is upper triangular.
    int low = 1;
    int high;
};

}  // namespace arraxis
