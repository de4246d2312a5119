/*
 * Computes inverses, determinants and estimates of the reciprocal condition number, and times the
 * solution of a random linear system. The first three settle refused arguments and simple cases
 * before any factorisation, and det even tries small matrices ahead of its checks. Sparse matrices
 * have ways of their own for the inverse and the determinant; rcond works on a copy with the
 * kernel for real or complex elements.
 */
#include <cmath>
#include <ctime>
#include <utility>
#include <vector>

#include "arraxis/conversions.h"
#include "arraxis/filled.h"
#include "arraxis/linear_systems.h"
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"
#include "linalg/dense_lu.h"
#include "linalg/kernels/lu.h"
#include "linalg/lu.h"
#include "linalg/operands.h"
#include "linalg/sparse/entries.h"

inline namespace arraxis {
namespace {

M<double> reciprocal(const M<double>& x) {
    const M<double> result = working_copy(x);
    with_element_type(result, [&]<class T>(T) { vector_of<T>(result)(1) = T(1) / vector_of<T>(result)(1); });
    return result;
}

M<double> sparse_inverse(const M<double>& a) {
    const M<double> inverse = mldivide(a, identity_matrix(a.rows(), a.rows()));
    // A failed solve is passed on as it is, without a conversion to sparse.
    return failed(inverse) ? inverse : sparse(inverse);
}

int permutation_sign(std::vector<int> positions) {
    int sign = 1;
    for (int k = 0; k < std::ssize(positions); ++k) {
        // Each swap puts one entry in its final place and turns the sign. From {2, 0, 1} come {1,
        // 0, 2} and {0, 1, 2}: two swaps, so the sign is 1. The entries must be a permutation of 0
        // to n - 1, or the loop would leave the array or never end.
        for (; positions[k] != k; sign = -sign) std::swap(positions[k], positions[positions[k]]);
    }
    return sign;
}

M<double> sparse_determinant(const M<double>& a) {
    // The columns keep their natural order, so only the row exchanges can turn the sign of the
    // product of the pivots.
    const SparseLu factors(entries_of<double>(a), a.rows(), natural_order(a.rows()));
    if (factors.status() == SparseLu::Status::out_of_memory) return fail(out_of_memory);
    if (factors.status() == SparseLu::Status::singular) return 0;
    std::vector<double> pivots = factors.pivots();
    return permutation_sign(factors.row_positions()) * pivot_product({pivots.data(), a.rows()});
}

// Waits for the calendar clock to begin a second, and returns that.
std::time_t next_second() {
    const std::time_t now = std::time(nullptr);
    while (std::time(nullptr) == now) continue;
    return now + 1;
}

// The determinant of a matrix of whole numbers is rounded; adding zero takes the sign off a zero.
double rounded_for(const M<double>& a, double determinant) {
    return isint(a) ? std::round(determinant) + 0.0 : determinant;
}

}  // namespace

M<double> inv(M<double> a) {
    if (error_square(a, "inv")) return x_M;
    if (isempty(a)) return nop_M;
    // Goes before the scalar case, so a sparse 1-by-1 matrix stays sparse and reciprocal gets only
    // full ones.
    if (a.issparse()) return sparse_inverse(a);
    if (isscalar(a)) return reciprocal(a);
    return unwinding_refusals([&] { return DenseLu(working_copy(a)).inverse(); });
}

// The step for small matrices goes first: it serves only full real square ones, which no check would refuse.
M<double> det(M<double> a) {
    if (double small = 0; small_determinant(a, small)) return rounded_for(a, small);
    // The determinant of an empty matrix is the empty product.
    if (isempty(a)) return 1;
    if (error_square(a, "det") || error_complex_sparse(a)) return x_M;
    const M<double> result = unwinding_refusals(
        [&] { return a.issparse() && all_finite(a) ? sparse_determinant(a) : DenseLu(working_copy(a)).determinant(); });
    if (!failed(result)) *result.pr = rounded_for(a, *result.pr);
    return result;
}

M<double> rcond(M<double> a) {
    if (error_square(a, "rcond")) return x_M;
    if (isempty(a)) return nop_M;
    const int order = a.rows();
    return unwinding_refusals([&] {
        // The kernels overwrite the matrix with its factors, hence the copy. The work array is
        // complex along with a, as zgeco needs both parts of it.
        const M<double> packed = working_copy(a), work = make_array({order, 1}, a.isc());
        const scratch_buffer_t<int> pivots(order);
        double estimate = 0;
        if (a.isc()) {
            kernels::zgeco(packed.pr, packed.pi, &order, &order, pivots.data(), &estimate, work.pr, work.pi);
        } else {
            kernels::dgeco(packed.pr, &order, &order, pivots.data(), &estimate, work.pr);
        }
        return M<double>(estimate);
    });
}

M<double> dongarra(M<double> n) {
    constexpr double duration = 3;
    const int order = isempty(n) ? 0 : round_int(first_value(n));
    if (order < 1) return nop_M;
    // The factor 1.0 makes this a product of doubles, so a large order cannot overflow an int.
    if (error_too_large(1.0 * order * order)) return x_M;
    const M<double> a = randM(order, order);
    const M<double> b = randM(order, 1);
    double repetitions = 0;
    // The clock is read in whole seconds. Starting just as one begins makes the measured time
    // nearly the full three seconds, where a start in the middle could lose almost one of them.
    for (const std::time_t start = next_second(); std::difftime(std::time(nullptr), start) < duration; ++repetitions) {
        DenseLu(a).solve(b);
    }
    // The mean time of one factorisation and solution in seconds: 600 repetitions give 0.005.
    return duration / repetitions;
}

}  // namespace arraxis
