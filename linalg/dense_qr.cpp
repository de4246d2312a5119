/*
 * Runs the LINPACK-style kernels on one packed array. The constructor factors it in place, and
 * q(), r() and solve() then read what the kernels left: R in the upper triangle, the Householder
 * vectors below it with their heads in heads_, and the column exchanges in order_. solve() goes
 * through apply(), which picks the real or the complex kernel. It needs a factorisation made with
 * Pivoting::columns, because only then does order_ hold column numbers.
 */
#include "linalg/dense_qr.h"

#include <algorithm>

#include "core/report.h"
#include "linalg/kernels/level1.h"
#include "linalg/kernels/qr.h"
#include "linalg/operands.h"

inline namespace arraxis {

// order_ starts as all zeros, which tells the kernel that every column is free to move. With job 0
// the kernel leaves it alone, so it stays zero.
DenseQr::DenseQr(const M<double>& a, Pivoting pivoting)
    : packed_(a), heads_(make_array({a.cols(), 1}, a.isc())), order_(a.cols()) {
    const int rows = a.rows();
    const int cols = a.cols();
    const int job = pivoting == Pivoting::columns;
    const M<double> work = make_array({cols, 1}, a.isc());
    if (a.isc()) {
        kernels::zqrdc(a.pr, a.pi, &rows, &rows, &cols, heads_.pr, heads_.pi, order_.data(), work.pr, work.pi, &job);
    } else {
        kernels::dqrdc(a.pr, &rows, &rows, &cols, heads_.pr, order_.data(), work.pr, &job);
    }
}

M<double> DenseQr::q(int columns) const {
    const M<double> q = make_array({packed_.rows(), columns}, packed_.isc());
    with_element_type(
        q, [&]<class T>(T) { kernels::form_q(matrix_of<T>(packed_), vector_of<T>(heads_), matrix_of<T>(q)); });
    return q;
}

M<double> DenseQr::r(int rows) const { return keep_upper_triangle(resized(packed_, rows, packed_.cols())); }

// The kernel leaves the solution for the pivoted columns in the first `used` rows of b. A nonzero
// status means a zero on the diagonal of R, and one such column makes the whole result NaN.
M<double> DenseQr::solve(const M<double>& b) const {
    const int used = std::min(packed_.rows(), packed_.cols());
    const Shape shape(packed_.cols(), b.cols());
    for (int col = 1; col <= b.cols(); ++col) {
        if (apply(kernels::qr_job_b, used, b, col) != 0) return nan_array(shape);
    }
    const M<double> x = zero_array(shape, b.isc());
    with_element_type(x, [&]<class T>(T) {
        // Undoes the pivoting. For a 2-by-3 matrix with order_ {3, 1, 2}, row 1 of b becomes row 3
        // of x, row 2 becomes row 1, and row 2 of x keeps its zeros.
        for (int row = 1; row <= used; ++row)
            kernels::copy(matrix_of<T>(b).row(row), matrix_of<T>(x).row(order_[row - 1]));
    });
    return x;
}

// The input and the outputs for Q y, Q' y and the solution all share the one column, so each job
// overwrites its input. The residual and the fitted values get null pointers, so a job must not
// ask for them.
int DenseQr::apply(int job, int reflections, const M<double>& y, int col) const {
    const int rows = packed_.rows();
    double* re = y.addr(1, col);
    double* im = y.addi(1, col);
    int info = 0;
    if (packed_.isc()) {
        kernels::zqrsl(packed_.pr, packed_.pi, &rows, &rows, &reflections, heads_.pr, heads_.pi, re, im, re, im, re, im,
                       re, im, nullptr, nullptr, nullptr, nullptr, &job, &info);
    } else {
        kernels::dqrsl(packed_.pr, &rows, &rows, &reflections, heads_.pr, re, re, re, re, nullptr, nullptr, &job,
                       &info);
    }
    return info;
}

}  // namespace arraxis
