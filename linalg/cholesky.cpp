/*
 * Computes the upper triangular r with r' * r equal to the input. Both forms of chol turn away
 * non-square and empty input before factor() runs; one reports a failed factorization as an error,
 * the other hands it back as a number.
 */
#include "linalg/kernels/cholesky.h"

#include "arraxis/factorizations.h"
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

struct CholeskyFactor {
    M<double> r;         // of the largest leading block that is positive definite
    int failing_column;  // 0 when that is the whole matrix
};

CholeskyFactor factor(const M<double>& a) {
    return unwinding_refusals_or(CholeskyFactor{x_M, 0}, [&] {
        const int order = a.rows();
        // The kernels overwrite their argument, hence the copy. Elements below the diagonal have
        // no influence on the result.
        const M<double> r = keep_upper_triangle(working_copy(a));
        int info = 0;
        if (r.isc()) {
            kernels::zpofa(r.pr, r.pi, &order, &order, &info);
        } else {
            kernels::dpofa(r.pr, &order, &order, &info);
        }
        // For [1 2; 2 1] the second pivot is 1 - 2 * 2 = -3, so info is 2 and the 1-by-1 factor
        // [1] remains.
        return CholeskyFactor{info == 0 ? r : resized(r, info - 1, info - 1), info};
    });
}

}  // namespace

M<double> chol(M<double> a) {
    if (error_square(a, "chol")) return x_M;
    if (isempty(a)) return nop_M;
    const CholeskyFactor result = factor(a);
    if (result.failing_column != 0) return fail("cholesky: %s matrix not positive definite", operand_name(a));
    return result.r;
}

M<double> chol(M<double> a, i_o_t, Mr<double> r, Mr<double> p) {
    if (error_square(a, "chol")) return set_outputs(x_M, r, p);
    if (isempty(a)) return set_outputs(nop_M, r, p);
    const CholeskyFactor result = factor(a);
    r = result.r;
    // A nonzero p tells the caller that r covers just the first p - 1 columns; no error is raised
    // for it.
    p = result.failing_column;
    return x_M;
}

}  // namespace arraxis
