// The Sylvester equation, through the Schur forms of its two matrices (Bartels and Stewart, 1972).
#include "arraxis/elementwise.h"
#include "arraxis/manipulation.h"
#include "arraxis/matrix_equations.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/product.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/eigen/forms.h"
#include "linalg/kernels/level1.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

// Overwrites y with the solution x of s x + x t = y, for upper triangular s and t. `shifted` starts as a copy of s.
template <class T>
void substitute(kernels::MatrixView<T> s, kernels::MatrixView<T> t, kernels::MatrixView<T> shifted,
                kernels::MatrixView<T> y) {
    for (int col = 1; col <= y.cols(); ++col) {
        // Column col of x t also holds the earlier columns of x, already solved, so their share
        // goes to the right-hand side first. With t = [2 5; 0 3] the second column solves (s + 3
        // I) x2 = y2 - 5 x1.
        for (int k = 1; k < col; ++k) kernels::axpy(-t(k, col), y.column(k), y.column(col));
        // The diagonal is set afresh from s each time, so no rounding builds up from one column to
        // the next.
        for (int k = 1; k <= y.rows(); ++k) shifted(k, k) = s(k, k) + t(col, col);
        kernels::back_substitute(shifted, y.column(col));
    }
}

M<double> solve_triangular(const M<double>& s, const M<double>& t, const M<double>& c) {
    // substitute works in one element type, so a single complex matrix among the three makes all
    // the copies complex.
    const bool complex = s.isc() || t.isc() || c.isc();
    const M<double> y = working_copy(c, complex);
    with_element_type(y, [&]<class T>(T) {
        // The copies are temporaries that live until substitute returns, which is as long as the
        // views into them are used.
        substitute(matrix_of<T>(working_copy(s, complex)), matrix_of<T>(working_copy(t, complex)),
                   matrix_of<T>(working_copy(s, complex)), matrix_of<T>(y));
    });
    return y;
}

}  // namespace

M<double> axxbc(M<double> a, M<double> b, M<double> c) {
    if (error_square(a, "axxbc") || error_square(b, "axxbc")) return x_M;
    if (shape_of(c) != Shape(a.rows(), b.rows())) return fail("axxbc: c must be rows(a)-by-cols(b)");
    // c is empty just when a or b is, so the reductions below get matrices that have elements.
    if (isempty(c)) return nop_M;
    return unwinding_refusals([&]() -> M<double> {
        // Settled from the arguments, since the Schur forms of real matrices can be complex.
        const bool complex = a.isc() || b.isc() || c.isc();
        const auto [u, s] = hess_schur_worker(a, Form::schur);
        if (failed(u)) return x_M;
        const auto [v, t] = hess_schur_worker(b, Form::schur);
        if (failed(v)) return x_M;
        // With a = u s u' and b = v t v', the equation a x + x b = c becomes s y + y t = u' c v,
        // where x = u y v'.
        const M<double> x = u * solve_triangular(s, t, ctranspose(u) * as_full(c) * v) * ctranspose(v);
        return complex ? x : real(x);
    });
}

M<double> lyap(M<double> a, M<double> c) {
    if (error_square(a, "axxbc")) return x_M;
    return unwinding_refusals([&] { return lyap(a, transpose(a), c); });
}

M<double> lyap(M<double> a, M<double> b, M<double> c) {
    // The equation here is a x + x b + c = 0, while axxbc wants c on the right-hand side; hence
    // the sign.
    return unwinding_refusals([&] { return axxbc(a, b, -c); });
}
M<double> sylv(M<double> a, M<double> b, M<double> c) { return lyap(a, b, c); }

}  // namespace arraxis
