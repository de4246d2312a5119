// Eigenvalues with their vectors, beside LAPACK.
#include <algorithm>
#include <vector>

#include "arith/blas_threads.h"
#include "arraxis.h"
#include "bench/harness.h"
#include "platform/process.h"

extern "C" {
// Fortran takes its arguments by address. The two trailing sizes are the lengths of the two
// strings, which Fortran compilers pass by value at the end.
void dsyev_(const char* job, const char* triangle, const int* n, double* a, const int* lda, double* w, double* work,
            const int* lwork, int* info, std::size_t, std::size_t);
void dgeev_(const char* left, const char* right, const int* n, double* a, const int* lda, double* wr, double* wi,
            double* vl, const int* ldvl, double* vr, const int* ldvr, double* work, const int* lwork, int* info,
            std::size_t, std::size_t);
void dsyevd_(const char* job, const char* triangle, const int* n, double* a, const int* lda, double* w, double* work,
             const int* lwork, int* iwork, const int* liwork, int* info, std::size_t, std::size_t);
}

namespace {

// LAPACK overwrites its input matrix, so this holds a copy along with the buffers for one call.
struct Workspace {
    // Members are initialised in the order of their declaration, so order must stay ahead of room,
    // and both ahead of the vectors sized by them. Order 300 gives a room of 60000 and 600 values.
    explicit Workspace(const M<double>& matrix)
        : order(matrix.rows()), a(matrix.pr, matrix.pr + matrix.size()), values(2 * order), work(room) {}

    int order;
    int room = 200 * order;
    std::vector<double> a;
    // Twice the order, because DGEEV puts the real parts in the first half and the imaginary parts
    // in the second; DSYEV fills the first half alone.
    std::vector<double> values;
    std::vector<double> work;
    int info = 0;
};

// Taken by value, since the call replaces w.a with the eigenvectors.
void lapack_symmetric(Workspace w) {
    dsyev_("V", "L", &w.order, w.a.data(), &w.order, w.values.data(), w.work.data(), &w.room, &w.info, 1, 1);
}

void lapack_general(Workspace w) {
    // Allocated inside the call, so it counts in LAPACK's time. The left vectors are not asked
    // for, hence their null pointer.
    std::vector<double> vectors(w.a.size());
    dgeev_("N", "V", &w.order, w.a.data(), &w.order, w.values.data(), w.values.data() + w.order, nullptr, &w.order,
           vectors.data(), &w.order, w.work.data(), &w.room, &w.info, 1, 1);
}

// A new Workspace for each call gives LAPACK the unchanged matrix; its allocation and copy are
// part of the time measured.
bench::Measurement race_eig(const M<double>& a, void (*lapack)(Workspace)) {
    M<double> v, d;
    return bench::race([&] { eig(a, i_o, v, d); }, [&] { lapack(Workspace(a)); });
}

bench::Measurement general_eig(int order) { return race_eig(randn(order, order), lapack_general); }

// Divide and conquer, with the workspace it asks for.
bench::Measurement race_symmetric_eig(int n) {
    const M<double> root = randn(n, n);
    // The sum with the transpose is symmetric, as DSYEVD takes for granted when it reads one
    // triangle.
    const M<double> h = root + transpose(root);
    // These are the smallest sizes that DSYEVD accepts when it computes vectors: for n = 300,
    // 181801 doubles and 1503 integers. They are allocated once, outside the timing.
    std::vector<double> a(h.size()), values(n), work(1 + 6 * n + 2 * n * n);
    std::vector<int> iwork(3 + 5 * n);
    const int work_size = static_cast<int>(work.size()), iwork_size = static_cast<int>(iwork.size());
    M<double> v, d;
    return bench::race([&] { eig(h, i_o, v, d); },
                       [&] {
                           int info = 0;
                           // The previous call left eigenvectors in a, so the matrix is copied in
                           // again.
                           std::copy_n(h.pr, h.size(), a.data());
                           dsyevd_("V", "L", &n, a.data(), &n, values.data(), work.data(), &work_size, iwork.data(),
                                   &iwork_size, &info, 1, 1);
                       });
}

// Ours on every core, beside LAPACK on the BLAS, which the library keeps on one thread; the other rows keep to one.
bench::Measurement on_all_cores(bench::Measurement (*measure)(int), int n) {
    // The setting has to span the whole measurement, as measure both prepares and times the work.
    set_blas_threads(platform::processors());
    const bench::Measurement measured = measure(n);
    set_blas_threads(0);
    return measured;
}

}  // namespace

int main(int argc, char** argv) {
    const M<double> a = randn(300, 300);
    return bench::run(
        argc, argv,
        {
            {"symmetric eig, order 300", "DSYEV", 1.5, [&] { return race_eig(a + transpose(a), lapack_symmetric); }},
            {"general eig, order 300", "DGEEV", 1.5, [&] { return race_eig(a, lapack_general); }},
            {"general eig, order 1000", "DGEEV", 1.5, [] { return general_eig(1000); }},
            {"general eig, order 2000, all cores", "DGEEV, one thread", 1.5,
             [] { return on_all_cores(general_eig, 2000); }},
            {"symmetric eig, order 300", "DSYEVD", 1.2, [] { return race_symmetric_eig(300); }},
            {"symmetric eig, order 1000", "DSYEVD", 1.2, [] { return race_symmetric_eig(1000); }},
            {"symmetric eig, order 2000, all cores", "DSYEVD, one thread", 1.2,
             [] { return on_all_cores(race_symmetric_eig, 2000); }},
        });
}
