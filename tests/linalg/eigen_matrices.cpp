/*
 * Builds named square matrices that strain eigenvalue solvers in different ways, and gives tests a
 * reference to measure against. The table starts from the general square matrices and adds
 * constructed ones, several with a known spectrum. LAPACK's eigenvalues come in an order of their
 * own, so two results are compared by pairing elements, not by position.
 */
#include "tests/linalg/eigen_matrices.h"

#include <algorithm>
#include <cmath>

using Number = std::complex<double>;

// Fortran takes arguments by address; the two trailing sizes are the lengths of the character
// arguments.
extern "C" void zgeev_(const char* left, const char* right, const int* n, Number* a, const int* lda, Number* w,
                       Number* vl, const int* ldvl, Number* vr, const int* ldvr, Number* work, const int* lwork,
                       double* rwork, int* info, std::size_t, std::size_t);

namespace {

// Rows and columns count from 1 here.
template <class Element>
Array real_matrix(int order, Element element) {
    return tabulate(order, order, false, [&](int row, int col) { return 1.0 * element(row + 1, col + 1); });
}

Array hermitian_matrix(int order, bool complex) {
    const Array a = random_matrix(order, order, complex);
    // Subtracting -a' adds it. Elements (r, c) and (c, r) are sums of the same two numbers, so the
    // result is hermitian to the last bit.
    return difference(a, scaled(-1, adjoint(a)));
}

// Balancing isolates two eigenvalues at either end of this one.
Array reducible_matrix(bool complex) {
    const Array a = random_matrix(9, 9, complex);
    for (int k = 0; k < a.size(); ++k) {
        const int row = k % 9, col = k / 9;
        // Storage is by columns: k = 13 is row 4, column 1 and is cleared, while k = 40 is on the
        // diagonal and stays.
        if (row == col || !(row == 1 || row == 4 || col == 3 || col == 7)) continue;
        a.pr[k] = 0;
        if (complex) a.pi[k] = 0;
    }
    return a;
}

}  // namespace

Array with_spectrum(const std::vector<double>& values, bool defective) {
    const int n = static_cast<int>(values.size());
    const Array t = real_matrix(n, [&](int r, int c) { return r == c ? values[r - 1] : defective && c == r + 1; });
    const Array u = random_matrix(n, 1);
    // I - 2uu'/(u'u) is symmetric and its own inverse, so applying it on both sides keeps the
    // eigenvalues of t up to rounding.
    const Array reflection = difference(identity(n), scaled(2 / product(adjoint(u), u).r(), product(u, adjoint(u))));
    return product(reflection, t, reflection);
}

Array stalling_matrix() { return matrix({{0, 1, 0, 0}, {1, 0, 1e-6, 0}, {0, -1e-6, 0, 1}, {0, 0, 1, 0}}); }

std::vector<TestMatrix> eigen_test_matrices() {
    std::vector<TestMatrix> table = square_test_matrices();
    // Tests choose tolerances and skip steps by how a name begins, so the prefixes "graded" and
    // "defective" matter.
    const auto add = [&](const std::string& name, const Array& a) { table.push_back({name, a, a.rows()}); };
    for (const bool complex : {false, true}) {
        const std::string kind = complex ? "complex " : "real ";
        for (const int n : {2, 9, 40}) add(kind + "hermitian " + std::to_string(n), hermitian_matrix(n, complex));
        add(kind + "reducible", reducible_matrix(complex));
        add(kind + "near overflow", scaled(1e305, random_matrix(8, 8, complex)));
        add(kind + "near underflow", scaled(1e-290, random_matrix(8, 8, complex)));
        add(kind + "hermitian near overflow", scaled(1e305, hermitian_matrix(8, complex)));
        add(kind + "hermitian near underflow", scaled(1e-290, hermitian_matrix(8, complex)));
    }
    add("graded symmetric", real_matrix(60, [](int r, int c) { return std::ldexp(1 + (r == c), -(r + c)); }));
    // Twice the identity plus a cyclic permutation: the eigenvalues are 2 plus the eighth roots of
    // unity.
    add("shifted cycle", real_matrix(8, [](int r, int c) { return 2 * (r == c) + (r == c % 8 + 1); }));
    add("stalling", stalling_matrix());
    add("clustered", with_spectrum({1, 1 + 1e-13, 1 + 1e-10, 1, 2, 2, 2 - 1e-15, -1}));
    // The ones fill the whole superdiagonal, so the fourfold 2 has a single eigenvector.
    add("defective", with_spectrum({2, 2, 2, 2, 5, 5, -1, -1}, true));
    add("defective triangle", real_matrix(30, [](int r, int c) { return c >= r; }));
    add("defective pairs", matrix({{0, 1, 1, 0}, {-1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, -1, 0}}));
    add("defective lower triangle", matrix({{1, 0}, {50, 1}}));
    add("zero", real_matrix(3, [](int, int) { return 0; }));
    return table;
}

Array lapack_eigenvalues(const Array& a) {
    const int n = a.rows(), room = 4 * n;
    // zgeev overwrites its matrix, hence the copy; real input is widened to complex too.
    std::vector<Number> copy = elements(a), w(n), work(room);
    std::vector<double> real_work(room);
    int info = 0;
    zgeev_("N", "N", &n, copy.data(), &n, w.data(), nullptr, &n, nullptr, &n, work.data(), &room, real_work.data(),
           &info, 1, 1);
    EXPECT_EQ(info, 0);
    const Array values(1, n, 1);
    for (int k = 0; k < n; ++k) {
        values.pr[k] = w[k].real();
        values.pi[k] = w[k].imag();
    }
    return values;
}

double distance_as_sets(const Array& first, const Array& second) {
    if (first.size() != second.size()) return INFINITY;
    std::vector<Number> free = elements(second);
    double largest = 0;
    for (const Number z : elements(first)) {
        const auto partner = std::ranges::min_element(free, {}, [&](Number w) { return std::abs(w - z); });
        // std::max would drop a NaN distance and hide it.
        if (std::isnan(std::abs(*partner - z))) return INFINITY;
        largest = std::max(largest, std::abs(*partner - z));
        // A partner is used once, so {1, 1} against {1, 2} gives 1, not 0.
        free.erase(partner);
    }
    return largest;
}
