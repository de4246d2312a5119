/*
 * The eig, qz and condeig entry points, which check arguments, call eig_worker for one matrix or
 * eig2_worker for two, and hand out the parts of the result. Forms with i_o_t deliver through
 * their reference arguments and return x_M on success as well, so their return value does not tell
 * success from failure.
 */
#include "arraxis/eigenvalues.h"

#include "arraxis/linear_systems.h"
#include "arraxis/predicates.h"
#include "core/report.h"
#include "linalg/eigen/eigensystem.h"
#include "linalg/kernels/level1.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

M<double> eigenvalues(const M<double>& a, Balancing balancing) {
    if (error_square(a, "eig")) return x_M;
    if (isempty(a)) return nop_M;
    return eig_worker(a, Wanted::values, balancing).values;
}

// Sets both outputs on every path, so that neither keeps an earlier value after an error or for an
// empty matrix.
M<double> decompose(const M<double>& a, Balancing balancing, Mr<double>& v, Mr<double>& d) {
    if (error_square(a, "eig")) return set_outputs(x_M, v, d);
    if (isempty(a)) return set_outputs(nop_M, v, d);
    const Eigensystem found = eig_worker(a, Wanted::vectors, balancing);
    if (failed(found.values)) return set_outputs(x_M, v, d);
    v = found.vectors;
    d = eigenvalue_matrix(found.values);
    return x_M;
}

// The secant of the angle between each right eigenvector and the left one, which is a row of the inverse.
M<double> condition_numbers(const M<double>& vectors) {
    // The inverse is brought to the element type of the vectors, since the lambda below views both
    // matrices with the same T.
    const M<double> inverse = working_copy(inv(vectors), vectors.isc());
    const M<double> s = make_array({vectors.cols(), 1});
    with_element_type(vectors, [&]<class T>(T) {
        for (int k = 1; k <= s.rows(); ++k) {
            const kernels::VectorView<T> left = matrix_of<T>(inverse).row(k);
            const kernels::VectorView<T> right = matrix_of<T>(vectors).column(k);
            // The product is not conjugated, because a row of the inverse is already the conjugate
            // transpose of a left eigenvector. For the vectors (1, 0) and (0.6, 0.8) the first row
            // of the inverse is (1, -0.75), of length 1.25, and its product with (1, 0) is 1, so s
            // is 1.25. Orthogonal vectors give 1, the least possible.
            s.r(k) = norm2(left) * norm2(right) / kernels::modulus(unconjugated_product(left, right));
        }
    });
    return s;
}

}  // namespace

M<double> eig(M<double> a) { return eigenvalues(a, Balancing::on); }
M<double> eig(M<double> a, i_o_t, Mr<double> v, Mr<double> d) { return decompose(a, Balancing::on, v, d); }

M<double> eig(M<double> a, M<double> b) {
    // Any string as the second argument turns balancing off, as its text is not looked at.
    // Anything else makes this the generalised problem, whose arguments eig2_worker checks itself.
    return b.isstr() ? eigenvalues(a, Balancing::off) : eig2_worker(a, b, Wanted::values).d;
}

M<double> eig(M<double> a, M<double> b, i_o_t, Mr<double> v, Mr<double> d) {
    if (b.isstr()) return decompose(a, Balancing::off, v, d);
    const PencilSolution found = eig2_worker(a, b, Wanted::vectors);
    v = found.v;
    d = found.d;
    return x_M;
}

M<double> qzval(const M<double>& a, const M<double>& b) { return eig(a, b); }

// The shorter forms of qz supply a local for the next output and pass on to the next longer form,
// so all of them do the full work of the last one.
M<double> qz(M<double> a, M<double> b, i_o_t, Mr<double> aa, Mr<double> bb) {
    M<double> q;
    return qz(a, b, i_o, aa, bb, q);
}

M<double> qz(M<double> a, M<double> b, i_o_t, Mr<double> aa, Mr<double> bb, Mr<double> q) {
    M<double> z;
    return qz(a, b, i_o, aa, bb, q, z);
}

M<double> qz(M<double> a, M<double> b, i_o_t, Mr<double> aa, Mr<double> bb, Mr<double> q, Mr<double> z) {
    M<double> v;
    return qz(a, b, i_o, aa, bb, q, z, v);
}

M<double> qz(M<double> a, M<double> b, i_o_t, Mr<double> aa, Mr<double> bb, Mr<double> q, Mr<double> z, Mr<double> v) {
    // Vectors are asked for even when the caller takes only aa and bb, because without them
    // eig2_worker gives only d a meaning.
    const PencilSolution found = eig2_worker(a, b, Wanted::vectors);
    aa = found.aa;
    bb = found.bb;
    q = found.q;
    z = found.z;
    v = found.v;
    return x_M;
}

M<double> condeig(M<double> a) {
    // This test comes before the one for a square matrix, so a matrix with no rows gives nop_M
    // even if it has columns. eig tests in the other order.
    if (a.rows() == 0) return nop_M;
    if (error_square(a, "eig")) return x_M;
    const Eigensystem found = eig_worker(a, Wanted::vectors);
    return failed(found.values) ? x_M : condition_numbers(found.vectors);
}

M<double> condeig(M<double> a, i_o_t, Mr<double> v, Mr<double> d, Mr<double> s) {
    if (a.rows() == 0) return set_outputs(nop_M, v, d, s);
    if (error_square(a, "eig")) return set_outputs(x_M, v, d, s);
    const Eigensystem found = eig_worker(a, Wanted::vectors);
    // Leaves before condition_numbers, which would otherwise invert the vectors of a failed
    // solution.
    if (failed(found.values)) return set_outputs(x_M, v, d, s);
    v = found.vectors;
    d = eigenvalue_matrix(found.values);
    s = condition_numbers(found.vectors);
    return x_M;
}

}  // namespace arraxis
