// Solving and factorising beside LAPACK.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "arraxis.h"
#include "bench/harness.h"
#include "linalg/lapack.h"

extern "C" {
// LAPACK follows the Fortran convention: scalars such as the order go by address, and matrices are
// stored column by column with lda elements from one column to the next.
void dgeqrf_(const int* m, const int* n, double* a, const int* lda, double* tau, double* work, const int* lwork,
             int* info);
void dorgqr_(const int* m, const int* n, const int* k, double* a, const int* lda, const double* tau, double* work,
             const int* lwork, int* info);
void dgeqp3_(const int* m, const int* n, double* a, const int* lda, int* jpvt, double* tau, double* work,
             const int* lwork, int* info);
// The unnamed size_t is the length of the character argument, which Fortran passes by value after
// all the declared arguments. There is one for each character argument, so dgesvd_ takes two.
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info, std::size_t);
void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a, const int* lda, double* s,
             double* u, const int* ldu, double* vt, const int* ldvt, double* work, const int* lwork, int* info,
             std::size_t, std::size_t);
void dgesdd_(const char* job, const int* m, const int* n, double* a, const int* lda, double* s, double* u,
             const int* ldu, double* vt, const int* ldvt, double* work, const int* lwork, int* iwork, int* info,
             std::size_t);
}

namespace {

using bench::Measurement;

// Reaches only singular_vectors(). The functions that take an order of their own hide this
// constant, and those that need a workspace hide work_size with a local one.
constexpr int order = 300;
// 60000 doubles, well above the 5 * order = 1500 that DGESVD needs at least for a square matrix.
constexpr int work_size = 200 * order;

// LAPACK overwrites its input, so it gets a copy and the matrix stays as it was. In a call such as
// copy_of(a).data() the temporary vector lives until the end of the full statement, hence through
// the whole LAPACK call.
std::vector<double> copy_of(const M<double>& a) { return {a.addr(), a.addr() + a.size()}; }

Measurement left_division() {
    const int n = 1000, one = 1;
    const M<double> a = randM(n, n), b = randM(n, 1);
    std::vector<double> factors(a.size());
    std::vector<int> pivots(n);
    return bench::race([&] { bench::keep(mldivide(a, b)); },
                       [&] {
                           int info = 0;
                           // DGETRF replaces the matrix by its L and U factors, so each run starts
                           // from a fresh copy; otherwise a second run would factorise the factors
                           // of the first. The buffer itself is reused.
                           std::copy_n(a.addr(), a.size(), factors.data());
                           dgetrf_(&n, &n, factors.data(), &n, pivots.data(), &info);
                           // Needs the factors and pivots that dgetrf_ has just left. The solution
                           // overwrites the copy of b and goes away with it at the end of the
                           // statement.
                           dgetrs_("N", &n, &one, factors.data(), &n, pivots.data(), copy_of(b).data(), &n, &info, 1);
                       });
}

// DGEQRF leaves R in the upper triangle, and the reflectors that make up Q below it and in tau.
// DORGQR then expands these into Q in the same storage, so the two calls must share f and tau and
// keep this order.
Measurement qr_factors(int order) {
    // 200 doubles for each column, so order 1000 gets 200000. It must be recomputed here, as the
    // workspace for order 300 has only 60000.
    const int work_size = 200 * order;
    const M<double> a = randM(order, order);
    M<double> q, r;
    std::vector<double> tau(order), work(work_size);
    return bench::race([&] { qr(a, i_o, q, r); },
                       [&] {
                           int info = 0;
                           std::vector<double> f = copy_of(a);
                           dgeqrf_(&order, &order, f.data(), &order, tau.data(), work.data(), &work_size, &info);
                           dorgqr_(&order, &order, &order, f.data(), &order, tau.data(), work.data(), &work_size,
                                   &info);
                       });
}

Measurement pivoted_qr_factors(int order) {
    const int work_size = 200 * order;
    const M<double> a = randM(order, order);
    M<double> q, r, e;
    std::vector<double> tau(order), work(work_size);
    std::vector<int> pivots(order);
    return bench::race(
        [&] { qr(a, i_o, q, r, e); },
        [&] {
            int info = 0;
            std::vector<double> f = copy_of(a);
            // A zero marks a column as free to move. DGEQP3 returns the permutation in the same
            // array, and any entry left nonzero from an earlier run would pin its column to the
            // front in the next.
            std::fill(pivots.begin(), pivots.end(), 0);
            dgeqp3_(&order, &order, f.data(), &order, pivots.data(), tau.data(), work.data(), &work_size, &info);
            dorgqr_(&order, &order, &order, f.data(), &order, tau.data(), work.data(), &work_size, &info);
        });
}

Measurement cholesky_factor(int order) {
    const M<double> root = randM(order, order);
    // The product alone is only positive semidefinite and may be nearly singular. Adding the
    // identity lifts every eigenvalue to about 1 or more, so the matrix is positive definite and
    // the factorisation can finish.
    const M<double> a = ctranspose(root) * root + eye(order);
    return bench::race([&] { bench::keep(chol(a)); },
                       [&] {
                           int info = 0;
                           // With "U" only the upper triangle is read, and the factor overwrites
                           // it in the temporary copy.
                           dpotrf_("U", &order, copy_of(a).data(), &order, &info, 1);
                       });
}

Measurement singular_vectors() {
    const M<double> a = randM(order, order);
    M<double> u, s, v;
    // "A" asks for all singular vectors, so left and right each hold a full order x order matrix.
    // DGESVD puts the transpose of V, not V itself, in right.
    std::vector<double> values(order), left(a.size()), right(a.size()), work(work_size);
    return bench::race([&] { svd(a, i_o, u, s, v); },
                       [&] {
                           int info = 0;
                           dgesvd_("A", "A", &order, &order, copy_of(a).data(), &order, values.data(), left.data(),
                                   &order, right.data(), &order, work.data(), &work_size, &info, 1, 1);
                       });
}

// Divide and conquer, with the workspace it asks for.
Measurement divided_singular_vectors(int n) {
    const M<double> a = randM(n, n);
    M<double> u, s, v;
    std::vector<double> f(a.size()), values(n), left(a.size()), right(a.size());
    // DGESDD requires 8 integers for each singular value.
    std::vector<int> iwork(8 * n);
    int info = 0, query = -1;
    double optimal = 0;
    // A workspace length of -1 makes this a query: DGESDD only stores the best length in optimal
    // and computes nothing, so f need not hold the matrix yet.
    dgesdd_("A", &n, &n, f.data(), &n, values.data(), left.data(), &n, right.data(), &n, &optimal, &query, iwork.data(),
            &info, 1);
    std::vector<double> work(static_cast<std::size_t>(optimal));
    const int work_size = static_cast<int>(work.size());
    return bench::race([&] { svd(a, i_o, u, s, v); },
                       [&] {
                           // DGESDD destroys its input, so f is filled again before every run.
                           std::copy_n(a.addr(), a.size(), f.data());
                           dgesdd_("A", &n, &n, f.data(), &n, values.data(), left.data(), &n, right.data(), &n,
                                   work.data(), &work_size, iwork.data(), &info, 1);
                       });
}

Measurement tall_memory(void (*factor)(const M<double>&)) {
    const M<double> a = randM(100000, 10);
    // 100000 x 10 doubles are 8 MB, so a target of 4 stands for a peak of 32 MB. The leading 1.0
    // makes the product a double from the start.
    return {bench::peak_bytes([&] { factor(a); }), 1.0 * a.size() * sizeof(double), bench::Unit::bytes};
}

void economy_qr(const M<double>& a) {
    M<double> q, r;
    // The 0 asks for the economy size, with a q of 100000 x 10. A full q of 100000 x 100000
    // doubles would take 80 GB.
    qr(a, 0, i_o, q, r);
}

void economy_svd(const M<double>& a) {
    M<double> u, s, v;
    svd(a, 0, i_o, u, s, v);
}

// The five-point stencil on a square grid.
M<double> laplacian_matrix(int side) {
    const int n = side * side;
    // The count must match what the loop writes. Five entries a point, less one for each point
    // along each of the four edges: side 2 gives 20 - 8 = 12, and side 200 gives 200000 - 800 =
    // 199200.
    const M<double> a(false, 5 * n - 4 * side, n, n);
    int entry = 0;
    for (int col = 0; col < n; ++col) {
        // Rows ascend within a column and columns ascend outside, so the positions are written in
        // increasing order.
        for (const int row : {col - side, col - 1, col, col + 1, col + side}) {
            // Drops neighbours outside the grid. The last test catches col - 1 and col + 1 where
            // they wrap to another grid line: with side 200, col 200 and row 199 differ in both
            // quotient and remainder. A step of side keeps the remainder and passes.
            if (row < 0 || row >= n || (row / side != col / side && row % side != col % side)) continue;
            // The 0-based linear position. For side 200 the largest is 1599999999, which fits an
            // int; a side above 215 would overflow it.
            a.getindex()[entry] = row + col * n;
            a.spaddr()[entry++] = row == col ? 4 : -1;
        }
    }
    return a;
}

Measurement laplacian() {
    const M<double> a = laplacian_matrix(200);
    const M<double> b = ones(a.rows(), 1);
    // The reference is what the matrix would take in full storage: 40000 x 40000 doubles are 12.8
    // GB, so the target of 0.05 stands for 640 MB.
    return {bench::peak_bytes([&] { bench::keep(mldivide(a, b)); }), 1.0 * a.size() * sizeof(double),
            bench::Unit::bytes};
}

}  // namespace

int main(int argc, char** argv) {
    // Each row gives a label, the reference, the target and a function without arguments. The
    // lambdas exist to bind an order or a factorisation to the functions that take one.
    return bench::run(argc, argv,
                      {{"a \\ b, order 1000", "DGETRF, DGETRS", 1.2, left_division},
                       {"qr, order 300", "DGEQRF, DORGQR", 1.2, [] { return qr_factors(300); }},
                       {"qr, order 1000", "DGEQRF, DORGQR", 1.2, [] { return qr_factors(1000); }},
                       {"qr, order 2000, all cores", "DGEQRF, DORGQR, all cores", 1.2,
                        [] { return bench::on_all_cores([] { return qr_factors(2000); }); }},
                       {"pivoting qr, order 300", "DGEQP3, DORGQR", 1.2, [] { return pivoted_qr_factors(300); }},
                       {"pivoting qr, order 1000", "DGEQP3, DORGQR", 1.2, [] { return pivoted_qr_factors(1000); }},
                       {"chol, order 300", "DPOTRF", 1.2, [] { return cholesky_factor(300); }},
                       {"chol, order 1000", "DPOTRF", 1.2, [] { return cholesky_factor(1000); }},
                       {"chol, order 2000, all cores", "DPOTRF, all cores", 1.2,
                        [] { return bench::on_all_cores([] { return cholesky_factor(2000); }); }},
                       {"svd, order 300", "DGESVD", 1.5, singular_vectors},
                       {"svd, order 300", "DGESDD", 1.2, [] { return divided_singular_vectors(300); }},
                       {"svd, order 1000", "DGESDD", 1.2, [] { return divided_singular_vectors(1000); }},
                       {"svd, order 2000, all cores", "DGESDD, all cores", 1.2,
                        [] { return bench::on_all_cores([] { return divided_singular_vectors(2000); }); }},
                       {"economy qr, 100000 x 10", "the matrix", 4, [] { return tall_memory(economy_qr); }},
                       {"economy svd, 100000 x 10", "the matrix", 4, [] { return tall_memory(economy_svd); }},
                       {"sparse a \\ b, Laplacian of order 40000", "the full matrix", 0.05, laplacian}});
}
