/*
 * Solves A x = b for the division operators and picks the method by the operands: elementwise
 * division for a scalar, the sparse solver for a sparse A, LU for a full square A and pivoted QR
 * for other shapes. Right division has no solver of its own, but transposes its operands and goes
 * through mldivide.
 */
#include "linalg/sparse/division.h"
#include "arraxis/conversions.h"
#include "arraxis/linear_systems.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/dense_lu.h"
#include "linalg/dense_qr.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

constexpr const char* division_name = "mldivide";

// Raises an error, and gives true, unless both are matrices with the same number of rows.
bool error_not_a_system(const M<double>& a, const M<double>& b) {
    if (error_2d(a, division_name) || error_2d(b, division_name)) return true;
    if (a.rows() == b.rows()) return false;
    report("mldivide: a,b does not have the same number of rows");
    return true;
}

M<double> divide_by_full(const M<double>& a, const M<double>& b) {
    // The result has a.cols() by b.cols() elements. The product is taken in double, as 50000 by
    // 50000 would already overflow an int.
    if (error_too_large(1.0 * a.cols() * b.cols())) return x_M;
    // Both solvers need the two operands to be both real or both complex, so each copy is made
    // complex if the other operand is. They are copies because the solvers overwrite them.
    const M<double> coefficients = working_copy(a, b.isc());
    const M<double> sides = working_copy(b, a.isc());
    if (!is_square(a)) return DenseQr(coefficients, Pivoting::columns).solve(sides);
    DenseLu(coefficients).solve(sides);
    return sides;
}

}  // namespace

// The order of the tests matters. An empty operand gives nop_M before the row counts are compared,
// and the scalar cases leave before the test for two dimensions, which would reject an a with
// more.
M<double> mldivide(M<double> a, M<double> b) {
    if (isempty(a) || isempty(b)) return nop_M;
    if (isscalar(a) || (isscalar(b) && a.ndims > 2)) return dot_div(b, a);
    if (error_not_a_system(a, b)) return x_M;
    return unwinding_refusals([&] {
        const M<double> x = a.issparse() ? divide_by_sparse(a, b) : divide_by_full(a, b);
        return b.issparse() && !failed(x) ? sparse(x) : x;
    });
}

M<double> invdiv(const M<double>& a, const M<double>& b) { return mldivide(a, b); }

// x b = a is the same as b' x' = a'. For a 2-by-3 a and a 3-by-3 b, mldivide gets a 3-by-3 and a
// 3-by-2 matrix, and its 3-by-2 result is transposed to 2-by-3. Operands that differ in columns
// are thus reported by mldivide as differing in rows.
M<double> operator/(const M<double>& a, const M<double>& b) {
    if (b.size() == 1) return rdivide(a, b);
    return unwinding_refusals([&]() -> M<double> {
        const M<double> coefficients = ctranspose(b);
        if (failed(coefficients)) return x_M;
        const M<double> sides = ctranspose(a);
        if (failed(sides)) return x_M;
        const M<double> x = mldivide(coefficients, sides);
        return failed(x) ? x : ctranspose(x);
    });
}

M<double> mrdivide(const M<double>& a, const M<double>& b) { return a / b; }

// Always takes the sparse solver, converting a full a first. Unlike in mldivide, the shapes are
// checked before the test for empty operands, so an empty a that is not square is an error.
M<double> l_4113(const M<double>& a, const M<double>& b, const M<double>& pc) {
    if (error_square(a, division_name) || error_not_a_system(a, b)) return x_M;
    if (isempty(a) || isempty(b)) return nop_M;
    return unwinding_refusals([&] { return divide_by_sparse(a.issparse() ? a : sparse(a), b, pc); });
}

}  // namespace arraxis
