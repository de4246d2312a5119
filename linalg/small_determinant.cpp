// The determinant of a real matrix of order 2 or 3 without the frame of a LAPACK call.
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "linalg/dense_lu.h"
#include "linalg/lapack.h"

inline namespace arraxis {
namespace {

constexpr int largest_order = 3;

// The factors of a matrix held in a local array, as dgetrf leaves them, with 0-based pivot rows.
template <int order>
struct SmallLu {
    std::array<double, order * order> elements;
    std::array<int, order> pivots;

    explicit SmallLu(const double* a) { std::copy_n(a, order * order, elements.begin()); }
    double& operator()(int row, int col) { return elements[row + col * order]; }

    // Exchanges rows k and pivot >= k in columns first to last. Rows are only ever named by constants here, so that
    // the compiler may keep the elements in registers.
    void exchange_rows(int k, int pivot, int first, int last) {
#pragma GCC unroll 3
        for (int row = k + 1; row < order; ++row) {
            if (row != pivot) continue;
#pragma GCC unroll 3
            for (int col = first; col <= last; ++col) std::swap((*this)(k, col), (*this)(row, col));
        }
    }
};

// The order of operations of the installed dgetrf for matrices this small (OpenBLAS's unblocked getf2, Crout's
// left-looking order): each column takes the row exchanges found so far, is solved against the unit lower triangle by
// dot products, and has the products of the columns before it taken off in one sum for each row. Then its largest
// element by magnitude, the first of equals, becomes the pivot, and the multipliers below it are scaled by the
// reciprocal of the pivot. False where it cannot give dgetrf's bits: a value that is not finite on the way, or a pivot
// under the smallest normal number, for which dgetrf divides instead. The loops are unrolled, as a loop of one to
// three trips costs more than its arithmetic.
template <int n>
[[gnu::always_inline]] inline bool factorise(SmallLu<n>& lu) {
#pragma GCC unroll 3
    for (int j = 0; j < n; ++j) {
#pragma GCC unroll 3
        for (int k = 0; k < j; ++k) lu.exchange_rows(k, lu.pivots[k], j, j);
#pragma GCC unroll 3
        for (int k = 1; k < j; ++k) {
            double dot = 0;
#pragma GCC unroll 3
            for (int col = 0; col < k; ++col) dot += lu(k, col) * lu(col, j);
            lu(k, j) -= dot;
        }
#pragma GCC unroll 3
        for (int row = j; row < n; ++row) {
            double sum = 0;
#pragma GCC unroll 3
            for (int col = 0; col < j; ++col) sum += lu(row, col) * lu(col, j);
            lu(row, j) -= sum;
            if (!std::isfinite(lu(row, j))) return false;
        }
        int pivot = j;
        double largest = std::fabs(lu(j, j));
#pragma GCC unroll 3
        for (int row = j + 1; row < n; ++row) {
            if (std::fabs(lu(row, j)) > largest) {
                pivot = row;
                largest = std::fabs(lu(row, j));
            }
        }
        lu.pivots[j] = pivot;
        if (!(largest >= DBL_MIN)) return false;
        lu.exchange_rows(j, pivot, 0, j);
        const double reciprocal = 1 / lu(j, j);
#pragma GCC unroll 3
        for (int row = j + 1; row < n; ++row) lu(row, j) *= reciprocal;
    }
    return true;
}

// Whether dgetrf gives the bits of factorise on a table of matrices of each order that the step serves. Another LAPACK,
// or another kernel of this one, would order its sums otherwise and part from it on some of them.
bool installed_lapack_agrees() {
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    const auto next_value = [&] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(state >> 11) / 0x1p52 - 1;
    };
    const auto agrees_at = [&]<int order>() {
        constexpr int matrices = 256;
        for (int trial = 0; trial < matrices; ++trial) {
            std::array<double, order * order> a;
            for (double& element : a) element = next_value();
            SmallLu<order> lu(a.data());
            if (!factorise(lu)) continue;
            std::array<int, order> pivots;
            int info = 0, size = order;
            dgetrf_(&size, &size, a.data(), &size, pivots.data(), &info);
            if (std::memcmp(a.data(), lu.elements.data(), sizeof a) != 0) return false;
            for (int k = 0; k < order; ++k) {
                if (pivots[k] != lu.pivots[k] + 1) return false;
            }
        }
        return true;
    };
    return agrees_at.template operator()<2>() && agrees_at.template operator()<3>();
}

template <int order>
bool find_determinant(const double* a, double& determinant) {
    SmallLu<order> lu(a);
    if (!factorise(lu)) return false;
    std::array<double, order> diagonal;
    for (int k = 0; k < order; ++k) diagonal[k] = lu(k, k);
    const kernels::VectorView<double> pivots(diagonal.data(), order);
    const std::optional<double> plain = plain_pivot_product(pivots);
    double product = plain ? *plain : pivot_product(pivots);
    for (int k = 0; k < order; ++k) {
        if (lu.pivots[k] != k) product = -product;
    }
    determinant = product;
    return true;
}

}  // namespace

bool small_determinant(const M<double>& a, double& determinant) {
    const int order = a.rows();
    if (order < 2 || order > largest_order || a.cols() != order || a.ndims != 2 || a.issparse() || a.isc()) {
        return false;
    }
    static const bool agrees = installed_lapack_agrees();
    if (!agrees) return false;
    return order == 2 ? find_determinant<2>(a.pr, determinant) : find_determinant<3>(a.pr, determinant);
}

}  // namespace arraxis
