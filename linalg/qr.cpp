/*
 * Returns the orthogonal and triangular factors of a matrix, with or without column pivoting. The
 * entry points with outputs pick a pivoting and an extent, qr_worker() checks sizes and builds the
 * factors from one DenseQr, and deliver() stores them and returns x_M. After an error or a refused
 * block the same path carries x_M to the outputs.
 */
#include <algorithm>
#include <vector>

#include "arraxis/factorizations.h"
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/dense_qr.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

// The size of an orthogonal factor: square, or with no more columns than the matrix has.
enum class Extent { full, economy };

struct QrFactors {
    M<double> q, r, e;
};

// The order counts from 1, and A * E has column order[col - 1] of A as its column col. For order
// {3, 1, 2} the ones stand at (3, 1), (1, 2) and (2, 3).
M<double> permutation_matrix(const std::vector<int>& order) {
    const int size = static_cast<int>(order.size());
    const M<double> e = zero_array({size, size});
    for (int col = 1; col <= size; ++col) *e.addr(order[col - 1], col) = 1;
    return e;
}

QrFactors qr_worker(const M<double>& a, Pivoting pivoting, Extent extent) {
    if (isempty(a)) return {nop_M, nop_M, nop_M};
    const bool economy = extent == Extent::economy;
    // For a 5-by-3 matrix the full form gives a 5-by-5 Q and 5-by-3 R, the economy form a 5-by-3 Q
    // and 3-by-3 R.
    const int inner = economy ? std::min(a.rows(), a.cols()) : a.rows();
    const bool has_square_e = pivoting == Pivoting::columns && !economy;
    // Multiplying by 1.0 first makes the products doubles, so a size too large for an int still
    // reaches the check.
    if (error_2d(a, "qr") || error_too_large(1.0 * a.rows() * inner) ||
        (has_square_e && error_too_large(1.0 * a.cols() * a.cols()))) {
        return {x_M, x_M, x_M};
    }
    return unwinding_refusals_or(QrFactors{x_M, x_M, x_M}, [&]() -> QrFactors {
        const DenseQr factors(working_copy(a), pivoting);
        const std::vector<int>& order = factors.order();
        return QrFactors{
            factors.q(inner), factors.r(inner),
            has_square_e ? permutation_matrix(order) : row_of(std::vector<double>(order.begin(), order.end()))};
    });
}

M<double> deliver(const QrFactors& factors, Mr<double>& q, Mr<double>& r) {
    q = factors.q;
    r = factors.r;
    return x_M;
}

M<double> deliver(const QrFactors& factors, Mr<double>& q, Mr<double>& r, Mr<double>& e) {
    deliver(factors, q, r);
    return set_outputs(factors.e, e);
}

}  // namespace

M<double> qr(M<double> a) {
    if (error_2d(a, "qr")) return x_M;
    if (isempty(a)) return nop_M;
    return unwinding_refusals([&] { return DenseQr(working_copy(a), Pivoting::none).packed(); });
}

M<double> qr(M<double> a, i_o_t, Mr<double> q, Mr<double> r) {
    return deliver(qr_worker(a, Pivoting::none, Extent::full), q, r);
}

M<double> qr(M<double> a, i_o_t, Mr<double> q, Mr<double> r, Mr<double> e) {
    return deliver(qr_worker(a, Pivoting::columns, Extent::full), q, r, e);
}

M<double> qr(M<double> a, M<double>) { return qr_worker(a, Pivoting::none, Extent::economy).q; }

M<double> qr(M<double> a, M<double>, i_o_t, Mr<double> q, Mr<double> r) {
    return deliver(qr_worker(a, Pivoting::none, Extent::economy), q, r);
}

M<double> qr(M<double> a, M<double>, i_o_t, Mr<double> q, Mr<double> r, Mr<double> p) {
    return deliver(qr_worker(a, Pivoting::columns, Extent::economy), q, r, p);
}

}  // namespace arraxis
