// The blocked forms of the eigenvalue and singular value kernels give the results of the unblocked ones.
#include <climits>
#include <cmath>
#include <utility>

#include "arith/blas_threads.h"
#include "linalg/kernels/crossovers.h"
#include "linalg/kernels/hermitian.h"
#include "linalg/kernels/svd.h"
#include "linalg/operands.h"
#include "tests/linalg/matrices.h"

namespace {

using BlockedEigenKernels = RuntimeTest;

kernels::Crossovers unblocked() { return {INT_MAX, INT_MAX, INT_MAX, INT_MAX}; }
kernels::Crossovers blocked() { return {1, 8, 8, 8}; }

// The largest difference of the two, relative to the largest element of the first.
double relative_difference(const Array& a, const Array& b) {
    double largest = 0, difference = 0;
    for (int k = 0; k < a.size(); ++k) {
        largest = std::max({largest, std::abs(a.pr[k]), a.isc() ? std::abs(a.pi[k]) : 0.0});
        difference = std::max({difference, std::abs(a.pr[k] - b.pr[k]), a.isc() ? std::abs(a.pi[k] - b.pi[k]) : 0.0});
    }
    return largest == 0 ? difference : difference / largest;
}

// Hermitian matrices of orders around the crossovers: random, graded, with clustered, zero and repeated eigenvalues.
std::vector<TestMatrix> hermitian_matrices() {
    std::vector<TestMatrix> table;
    for (const int n : {40, 90}) {
        for (const bool complex : {false, true}) {
            const std::string size = (complex ? " complex " : " real ") + std::to_string(n);
            const Array r = random_matrix(n, n, complex);
            const Array h = product(r, adjoint(r));
            const Array q = qr(random_matrix(n, n, complex), 0);
            const auto spectrum = [&](auto value) {
                const Array d = tabulate(n, n, false, [&](int row, int col) { return row == col ? value(row) : 0.0; });
                return product(q, d, adjoint(q));
            };
            table.push_back({"random" + size, difference(h, scaled(n, identity(n))), n});
            table.push_back({"graded" + size, spectrum([&](int k) { return std::pow(1e-12, 1.0 * k / n); }), n});
            table.push_back({"clustered" + size, spectrum([&](int k) { return 1 + (k % 3) * 1e-9 + k / 3; }), n});
            table.push_back({"zero and repeated" + size, spectrum([&](int k) { return k < n / 2 ? 0.0 : 2.0; }), n});
        }
    }
    return table;
}

struct HermitianResult {
    Array values, vectors;
};

HermitianResult hermitian_eigensystem(const Array& h, kernels::Crossovers chosen) {
    const int n = h.rows();
    HermitianResult found{Array(false, n, 1), identity(n)};
    const Array a = working_copy(h);
    std::vector<double> e(n), e2(n), tau(2 * n);
    int status = 0;
    kernels::htridi(&n, &n, a.pr, a.pi, found.values.pr, e.data(), e2.data(), tau.data(), chosen);
    if (h.isc()) found.vectors = complex_array(found.vectors, Array(zeros(n)));
    kernels::imtql2(&n, &n, found.values.pr, e.data(), found.vectors.pr, &status, chosen);
    EXPECT_EQ(status, 0);
    kernels::htribk(&n, &n, a.pr, a.pi, tau.data(), &n, found.vectors.pr, found.vectors.pi, chosen);
    return found;
}

Array columns(const Array& a, int first, int last) {
    const auto values = elements(a);
    return tabulate(a.rows(), last - first, a.isc(),
                    [&](int row, int col) { return values[row + (first + col) * a.rows()]; });
}

// Compares the vectors of each eigenvalue that stands apart from the others, and for each cluster of eigenvalues
// closer than 1e-5 times the largest, whose vectors rounding may turn within their space, the projection onto it.
void expect_same_vectors(const Array& values, const Array& expected, const Array& found) {
    double largest = 0;
    for (int k = 1; k <= values.size(); ++k) largest = std::max(largest, std::abs(values[k]));
    for (int first = 0, last = 1; first < values.size(); first = last++) {
        while (last < values.size() && std::abs(values[last + 1] - values[last]) < 1e-5 * largest) ++last;
        const Array e = columns(expected, first, last), f = columns(found, first, last);
        if (last - first == 1) {
            EXPECT_LT(relative_difference(e, f), 1e-10) << "vector " << last;
        } else {
            EXPECT_LT(relative_difference(product(e, adjoint(e)), product(f, adjoint(f))), 1e-10)
                << "vectors " << first + 1 << " to " << last;
        }
    }
}

TEST_F(BlockedEigenKernels, HermitianEigensystemsAgree) {
    for (const auto& [name, h, rank] : hermitian_matrices()) {
        SCOPED_TRACE(name);
        const HermitianResult expected = hermitian_eigensystem(h, unblocked());
        const HermitianResult found = hermitian_eigensystem(h, blocked());
        EXPECT_LT(relative_difference(expected.values, found.values), 1e-10);
        expect_same_vectors(expected.values, expected.vectors, found.vectors);
    }
}

// The blocks of rows that the waves of rotations go to several threads give the bits of one thread.
TEST_F(BlockedEigenKernels, WavesGiveTheSameResultsOnSeveralThreads) {
    const int n = 700;
    const Array diagonal = random_matrix(n, 1), subdiagonal = random_matrix(n, 1);
    std::vector<Array> vectors;
    for (const int threads : {1, 3}) {
        set_blas_threads(threads);
        const Array d = working_copy(diagonal), e = working_copy(subdiagonal), z = identity(n);
        int status = -1;
        kernels::imtql2(&n, &n, d.pr, e.pr, z.pr, &status);
        EXPECT_EQ(status, 0);
        vectors.push_back(z);
    }
    set_blas_threads(0);
    EXPECT_ARRAY_EQ(vectors[0], vectors[1]);
}

// The waves pass over the zeros at the head of each column of the vectors that the iteration starts from; columns
// whose zeros end at different rows, and a column of zeros, are rotated as if each rotation had been applied at once.
TEST_F(BlockedEigenKernels, WavesSkipOnlyZerosAboveEachColumn) {
    const int n = 300;
    const Array diagonal = random_matrix(n, 1), subdiagonal = random_matrix(n, 1), start = random_matrix(n, n);
    const Array ragged = tabulate(n, n, false, [&](int row, int col) {
        const int top = col == n / 2 ? n : (col * 7919) % n;
        return row < top ? 0.0 : start.pr[row + col * n];
    });
    std::vector<Array> vectors;
    for (const kernels::Crossovers chosen : {unblocked(), blocked()}) {
        const Array d = working_copy(diagonal), e = working_copy(subdiagonal), z = working_copy(ragged);
        int status = -1;
        kernels::imtql2(&n, &n, d.pr, e.pr, z.pr, &status, chosen);
        EXPECT_EQ(status, 0);
        vectors.push_back(z);
    }
    EXPECT_LT(relative_difference(vectors[0], vectors[1]), 1e-12);
}

// Random, graded, clustered and rank-deficient matrices, square, tall and wide, real and complex.
std::vector<TestMatrix> svd_matrices() {
    std::vector<TestMatrix> table;
    for (const auto& [rows, cols] : {std::pair{40, 40}, std::pair{90, 70}, std::pair{70, 90}}) {
        for (const bool complex : {false, true}) {
            const std::string size =
                (complex ? " complex " : " real ") + std::to_string(rows) + "x" + std::to_string(cols);
            const int count = std::min(rows, cols);
            const Array left = qr(random_matrix(rows, count, complex), 0);
            const Array right = qr(random_matrix(cols, count, complex), 0);
            const auto spectrum = [&](auto value) {
                const Array d =
                    tabulate(count, count, false, [&](int row, int col) { return row == col ? value(row) : 0.0; });
                return product(left, d, adjoint(right));
            };
            table.push_back({"random" + size, random_matrix(rows, cols, complex), count});
            table.push_back(
                {"graded" + size, spectrum([&](int k) { return std::pow(1e-12, 1.0 * k / count); }), count});
            table.push_back({"clustered" + size, spectrum([&](int k) { return 1 + (k % 3) * 1e-9 + k / 3; }), count});
            table.push_back(
                {"zero and repeated" + size, spectrum([&](int k) { return k < count / 2 ? 0.0 : 2.0; }), count / 2});
        }
    }
    return table;
}

struct SvdResult {
    Array values, u, v;
};

SvdResult singular_value_decomposition(const Array& x, kernels::Crossovers chosen) {
    const int rows = x.rows(), cols = x.cols(), job = kernels::svd_job_full_u + kernels::svd_job_v;
    const bool complex = x.isc();
    const Array a = working_copy(x), s(complex, std::min(rows + 1, cols), 1), e(complex, cols, 1);
    const Array work(complex, rows, 1);
    SvdResult found{{}, Array(complex, rows, rows), Array(complex, cols, cols)};
    int info = -1;
    if (complex) {
        kernels::zsvdc(a.pr, a.pi, &rows, &rows, &cols, s.pr, s.pi, e.pr, e.pi, found.u.pr, found.u.pi, &rows,
                       found.v.pr, found.v.pi, &cols, work.pr, work.pi, &job, &info, chosen);
    } else {
        kernels::dsvdc(a.pr, &rows, &rows, &cols, s.pr, e.pr, found.u.pr, &rows, found.v.pr, &cols, work.pr, &job,
                       &info, chosen);
    }
    EXPECT_EQ(info, 0);
    found.values = tabulate(std::min(rows, cols), 1, false, [&](int row, int) { return s.pr[row]; });
    return found;
}

// Turns the pairs of columns of the found U and V that point against those expected. The complex kernel's choice of
// these signs does not survive a change of the matrix in its last digits, with or without blocks, as its QR steps
// can take a different course; the real kernel's does.
void align_complex_signs(const SvdResult& expected, SvdResult& found) {
    const int cols = found.v.rows();
    for (int k = 0; k < found.values.size(); ++k) {
        double inner = 0;
        for (int row = 0; row < cols; ++row) {
            const int at = row + k * cols;
            inner += expected.v.pr[at] * found.v.pr[at] + expected.v.pi[at] * found.v.pi[at];
        }
        if (inner >= 0) continue;
        for (const Array* vectors : {&found.u, &found.v}) {
            for (int row = 0; row < vectors->rows(); ++row) {
                const int at = row + k * vectors->rows();
                vectors->pr[at] = -vectors->pr[at];
                vectors->pi[at] = -vectors->pi[at];
            }
        }
    }
}

TEST_F(BlockedEigenKernels, SingularValueDecompositionsAgree) {
    for (const auto& [name, x, rank] : svd_matrices()) {
        SCOPED_TRACE(name);
        const SvdResult expected = singular_value_decomposition(x, unblocked());
        SvdResult found = singular_value_decomposition(x, blocked());
        if (x.isc()) align_complex_signs(expected, found);
        EXPECT_LT(relative_difference(expected.values, found.values), 1e-10);
        // The columns of U beyond the rank of a wide or rank-deficient matrix are any basis of what is left.
        const Array left_values = tabulate(x.rows(), 1, false, [&](int row, int) {
            return row < expected.values.size() && row < rank ? expected.values.pr[row] : 0.0;
        });
        const Array right_values = tabulate(x.cols(), 1, false, [&](int row, int) {
            return row < expected.values.size() && row < rank ? expected.values.pr[row] : 0.0;
        });
        expect_same_vectors(left_values, expected.u, found.u);
        expect_same_vectors(right_values, expected.v, found.v);
    }
}

}  // namespace
