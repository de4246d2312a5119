// The eigenproblem of a pair of real matrices.
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/eigen/eigensystem.h"
#include "linalg/eigen/rescaling.h"
#include "linalg/kernels/qz.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

// The kernels square quotients of elements of a and b, so both matrices are always scaled.
constexpr SafeRange pencil_range{1, 1};

PencilSolution all_results(const M<double>& x) { return {x, x, x, x, x, x}; }

bool error_pencil(const M<double>& a, const M<double>& b) {
    if (error_square(a, "eig(a,b)") || error_square(b, "eig(a,b)")) return true;
    // Both matrices are known to be square here, so equal row counts mean equal sizes.
    if (a.rows() != b.rows()) {
        report("eig(a,b): matrix a and b must be of same size.");
        return true;
    }
    if (iscomplex(a) || iscomplex(b)) {
        report("eig(a,b): complex arguments not supported.");
        return true;
    }
    return false;
}

// alpha ./ beta, times 2^exponent. The second of a pair is made the exact conjugate of the first, as its vector is.
M<double> quotients(const M<double>& alpha, const M<double>& beta, int exponent) {
    const M<double> values = working_copy(alpha);
    const auto lambda = vector_of<kernels::Complex>(values);
    for (int k = 1; k <= lambda.size(); ++k) {
        // The first of a conjugate pair has the positive imaginary part, so a positive one just
        // before marks the second. With alpha = 1+2i, 1-2i and beta = 2, 2 the first quotient is
        // 0.5+1i, and the second is copied from it as 0.5-1i. The loop must run upwards, as it
        // reads the quotient before.
        lambda(k) = k > 1 && alpha.i(k - 1) > 0 ? conjugate(lambda(k - 1)) : lambda(k) / kernels::Complex(beta[k]);
    }
    scale_by_power_of_2(values, exponent);
    values.getreal();
    return values;
}

M<double> eigenvectors(const PencilSolution& forms, const M<double>& alpha, const M<double>& beta) {
    const int n = alpha.rows();
    // qzvec destroys its triangular matrix and overwrites z with the vectors, while both are still
    // wanted as results of their own; hence the two copies.
    const M<double> triangle = working_copy(forms.bb);
    const M<double> packed = working_copy(forms.z);
    kernels::qzvec(&n, &n, forms.aa.pr, triangle.pr, alpha.pr, alpha.pi, beta.pr, packed.pr);
    // For a complex pair, packed holds the real and the imaginary part of one vector in two
    // neighbouring columns, and alpha tells where such pairs are.
    return real_eigvec_to_complex(alpha, packed);
}

// Overwrites a and b with their forms.
PencilSolution solve_pencil(const M<double>& a, const M<double>& b, Wanted wanted) {
    const int n = a.rows();
    if (n > 1 && !(all_finite(a) && all_finite(b))) return all_results(nan_array({n, n}));
    const int a_exponent = scale_into(pencil_range, a);
    const int b_exponent = scale_into(pencil_range, b);
    const int gather = wanted == Wanted::vectors;
    // Without vectors gather is 0, which tells the kernels not to accumulate transformations, so q
    // and z need no room.
    const Shape gathered = gather ? Shape(n, n) : Shape(0, 0);
    PencilSolution s{.v = {}, .d = {}, .aa = a, .bb = b, .q = make_array(gathered), .z = make_array(gathered)};

    const double default_tolerance = 0;
    int status = 0;
    kernels::qzhes(&n, &n, a.pr, b.pr, &gather, s.z.pr, s.q.pr);
    kernels::qzit(&n, &n, a.pr, b.pr, &default_tolerance, &gather, s.z.pr, s.q.pr, &status);
    if (status != 0) return all_results(nan_array({n, n}));

    const M<double> alpha = make_array({n, 1}, true);
    const M<double> beta = make_array({n, 1});
    kernels::qz_values(&n, &n, a.pr, b.pr, alpha.pr, alpha.pi, beta.pr, &gather, s.z.pr, s.q.pr);
    // The kernels saw a / 2^a_exponent and b / 2^b_exponent. With exponents 3 and 1 their
    // quotients are a quarter of the true eigenvalues, and 2^(3 - 1) makes up for it.
    const M<double> values = quotients(alpha, beta, a_exponent - b_exponent);
    s.d = eigenvalue_matrix(values);
    if (gather) {
        // Has to come before b is cleared and the scaling undone: qzvec still reads the tolerance
        // in the corner of b, and alpha and beta belong to the scaled pair.
        s.v = eigenvectors(s, alpha, beta);
    }

    keep_upper_triangle(b);  // the kernels pass their tolerance on in its corner
    // The transformations do not depend on the scaling, so each form needs just its own exponent
    // and q and z need none.
    scale_by_power_of_2(a, a_exponent);
    scale_by_power_of_2(b, b_exponent);
    return s;
}

}  // namespace

PencilSolution eig2_worker(const M<double>& a, const M<double>& b, Wanted wanted) {
    if (error_pencil(a, b)) return all_results(x_M);
    // The sizes agree by now, so b is empty as well.
    if (isempty(a)) return all_results(nop_M);
    return unwinding_refusals_or(all_results(x_M),
                                 [&] { return solve_pencil(working_copy(a), working_copy(b), wanted); });
}

}  // namespace arraxis
