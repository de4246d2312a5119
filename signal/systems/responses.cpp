// The responses of a system's states, in time and in frequency.

#include "arith/gemm.h"
#include "arraxis/linear_systems.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/state_space.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/operands.h"
#include "signal/operands.h"
#include "signal/systems/forms.h"

inline namespace arraxis {
namespace {

// Adds a times `count` columns of x, from column `from`, to the columns of y from column `to`. All are full.
void add_product(const M<double>& a, const M<double>& x, int from, int count, const M<double>& y, int to) {
    // Both factors passed as one make the call add to y instead of overwriting it. x must have as
    // many rows as a has columns, since inner is also its leading dimension.
    const int rows = a.rows(), inner = a.cols();
    const double one = 1;
    cmat_gemm("N", "N", &rows, &count, &inner, &one, a.pr, a.pi, &rows, x.addr(1, from), x.addi(1, from), &inner, &one,
              y.addr(1, to), y.addi(1, to), &rows);
}

// s I - a, for a full a.
M<double> shifted(const M<double>& a, Complex s, bool complex) {
    const M<double> result = working_copy(-a, complex);
    for (int k = 0; k < a.rows(); ++k) {
        // Steps along the diagonal in column storage: 0, 4 and 8 for a 3 by 3 matrix.
        const int position = k * (a.rows() + 1);
        store_value(result, position, s + stored_value(result, position));
    }
    return result;
}

}  // namespace

M<double> ltitr(M<double> a, M<double> b, M<double> u) { return ltitr(a, b, u, zero_array({a.rows(), 1})); }

M<double> ltitr(M<double> a, M<double> b, M<double> u, M<double> x0) {
    const int steps = u.rows(), order = x0.size();
    if (isempty(u) || order == 0) return nop_M;
    if (shape_of(a) != Shape(order, order)) return fail("ltitr: a is not square or rows(a)<>size(x0)");
    if (shape_of(b) != Shape(order, u.cols())) return fail("ltitr: rows(b)<>size(x0) or cols(b)<>cols(u)");
    if (error_2d(u, "ltitr") || error_too_large(1.0 * order * steps)) return x_M;

    return unwinding_refusals([&] {
        a.getfull();
        const M<double> states = resized(working_copy(as_column(x0), a.isc() || b.isc() || u.isc()), order, steps);
        // Puts the input's share into every state after the first in one product. The last row of
        // u is not used, as it would act on a state beyond the result. The transposes are plain,
        // so complex data are not conjugated.
        add_product(as_full(b), transpose(as_full(u)), 1, steps - 1, states, 2);
        // Must go forwards, since a state is complete only once its predecessor's share has been
        // added. With a = 0.5, b = 1, x0 = 0 and three inputs of 1, the states start as 0 1 1 and
        // end as 0 1 1.5.
        for (int step = 1; step < steps; ++step) add_product(a, states, step, 1, states, step + 1);
        return transpose(states);
    });
}

M<double> ltifr(const M<double>& a, const M<double>& b, const M<double>& s) {
    const int order = a.rows();
    if (shape_of(a) != Shape(order, order)) return fail("ltifr: a not square");
    if (isempty(a) || isempty(s)) return nop_M;
    return unwinding_refusals([&] {
        // A vector of the right length serves in either direction; from any other b the first
        // column is taken, and its length is checked below.
        const M<double> input = isvector(b) && b.size() == order ? as_column(b) : selected_columns(b, 1);
        if (failed(input) || error_too_large(1.0 * order * s.size())) return x_M;
        if (input.size() != order) return fail("mldivide: a,b does not have the same number of rows");

        const M<double> matrix = as_full(a), points = as_full(s);
        const M<double> responses = make_array({order, s.size()}, a.isc() || b.isc() || s.isc());
        for (int col = 0; col < points.nnz; ++col) {
            // Solves (s I - a) x = b afresh for each point, as the matrix changes with s. The
            // solution fills column col of the result.
            const M<double> response = mldivide(shifted(matrix, stored_value(points, col), s.isc()), input);
            for (int k = 0; k < order; ++k) store_value(responses, col * order + k, stored_value(response, k));
        }
        return responses;
    });
}

}  // namespace arraxis
