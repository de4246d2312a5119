// Eigenvalues with their vectors, beside LAPACK.
#include <vector>

#include "arraxis.h"
#include "bench/harness.h"

extern "C" {
void dsyev_(const char* job, const char* triangle, const int* n, double* a, const int* lda, double* w, double* work,
            const int* lwork, int* info, std::size_t, std::size_t);
void dgeev_(const char* left, const char* right, const int* n, double* a, const int* lda, double* wr, double* wi,
            double* vl, const int* ldvl, double* vr, const int* ldvr, double* work, const int* lwork, int* info,
            std::size_t, std::size_t);
}

namespace {

constexpr int order = 300;
constexpr int room = 200 * order;

struct Workspace {
    explicit Workspace(const M<double>& matrix) : a(matrix.pr, matrix.pr + matrix.size()) {}

    std::vector<double> a;
    std::vector<double> values = std::vector<double>(2 * order);
    std::vector<double> work = std::vector<double>(room);
    int info = 0;
};

void lapack_symmetric(Workspace w) {
    dsyev_("V", "L", &order, w.a.data(), &order, w.values.data(), w.work.data(), &room, &w.info, 1, 1);
}

void lapack_general(Workspace w) {
    std::vector<double> vectors(w.a.size());
    dgeev_("N", "V", &order, w.a.data(), &order, w.values.data(), w.values.data() + order, nullptr, &order,
           vectors.data(), &order, w.work.data(), &room, &w.info, 1, 1);
}

bench::Measurement race_eig(const M<double>& a, void (*lapack)(Workspace)) {
    M<double> v, d;
    return bench::race([&] { eig(a, i_o, v, d); }, [&] { lapack(Workspace(a)); });
}

}  // namespace

int main(int argc, char** argv) {
    const M<double> a = randn(order, order);
    return bench::run(
        argc, argv,
        {
            {"symmetric eig, order 300", "DSYEV", 1.5, [&] { return race_eig(a + transpose(a), lapack_symmetric); }},
            {"general eig, order 300", "DGEEV", 2.5, [&] { return race_eig(a, lapack_general); }},
        });
}
