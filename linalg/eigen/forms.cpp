/*
 * Reduces a square matrix to Hessenberg or Schur form by unitary transformations, or balances it
 * by a similarity that need not be unitary. The built-ins hess, schur and balance leave the checks
 * to a worker, which turns away a matrix that is not square or is empty and then runs the kernels
 * on a copy of the argument. The worker gives back a basis and a form together: the calls with one
 * result take the form alone, the others hand the pair to deliver.
 */
#include "linalg/eigen/forms.h"

#include "arraxis/predicates.h"
#include "arraxis/similarity.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/eigen/balanced.h"
#include "linalg/eigen/rescaling.h"
#include "linalg/kernels/complex_schur_iteration.h"
#include "linalg/kernels/hessenberg.h"
#include "linalg/kernels/level1.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

Similarity broken_down(int order) { return {nan_array({order, order}), nan_array({order, order})}; }

// Overwrites the complex f with its form.
Similarity reduce(const M<double>& f, Form form) {
    const int n = f.rows();
    // Only the Schur form is refused for an Inf or NaN here; a Hessenberg reduction, or a matrix
    // of order 1, goes on with them.
    if (form == Form::schur && n > 1 && !all_finite(f)) return broken_down(n);
    const int exponent = scale_into(general_range, f);
    const M<double> z = make_array({n, n}, true);
    const M<double> w = make_array({n, 1}, true);
    const M<double> ort = make_array({n, 1}, true);
    const int low = 1;
    const int job = form == Form::schur ? kernels::job_schur_vectors : kernels::job_hessenberg_vectors;
    int status = 0;
    kernels::corth(&n, &n, &low, &n, f.pr, f.pi, ort.pr, ort.pi);
    kernels::comqr2_job(&n, &n, &low, &n, ort.pr, ort.pi, f.pr, f.pi, w.pr, w.pi, z.pr, z.pi, &job, &status);
    if (status != 0) return broken_down(n);

    // corth leaves details of its reflections below the subdiagonal, and comqr2_job needs them to
    // build z, so they can be cleared only now. The Hessenberg form keeps its first subdiagonal,
    // the Schur form nothing below the diagonal.
    kernels::clear_below_diagonal(matrix_of<kernels::Complex>(f), form == Form::schur ? 0 : 1);
    // Only the form is scaled back: if f = z t z', then 2^k f = z (2^k t) z' with the same z.
    scale_by_power_of_2(f, exponent);
    z.getreal();
    f.getreal();
    return {z, f};
}

// Here the basis is not unitary, and the matrix is basis * form / basis.
Similarity balanced_form(const M<double>& a) {
    if (error_square(a, "balance")) return {x_M, x_M};
    if (isempty(a)) return {nop_M, nop_M};
    return unwinding_refusals_or(Similarity{x_M, x_M}, [&] {
        Balanced balanced(working_copy(a));
        balanced.balance();
        // The step that elsewhere turns eigenvectors of the balanced matrix into those of the
        // original gives the basis itself when it starts from the identity.
        const M<double> basis = identity_matrix(a.rows(), a.rows());
        balanced.transform_back(basis);
        balanced.matrix.getreal();
        return Similarity{basis, balanced.matrix};
    });
}

M<double> deliver(const Similarity& found, Mr<double>& basis, Mr<double>& form) {
    basis = found.basis;
    form = found.form;
    return x_M;
}

}  // namespace

Similarity hess_schur_worker(const M<double>& a, Form form) {
    if (error_square(a, "eig")) return {x_M, x_M};
    if (isempty(a)) return {nop_M, nop_M};
    return unwinding_refusals_or(Similarity{x_M, x_M}, [&] { return reduce(working_copy(a, true), form); });
}

M<double> hess(M<double> a) { return hess_schur_worker(a, Form::hessenberg).form; }

M<double> hess(M<double> a, i_o_t, Mr<double> p, Mr<double> h) {
    return deliver(hess_schur_worker(a, Form::hessenberg), p, h);
}

M<double> schur(M<double> a) { return hess_schur_worker(a, Form::schur).form; }

M<double> schur(M<double> a, i_o_t, Mr<double> u, Mr<double> t) {
    return deliver(hess_schur_worker(a, Form::schur), u, t);
}

M<double> balance(M<double> a) { return balanced_form(a).form; }
M<double> balance(M<double> a, i_o_t, Mr<double> t, Mr<double> b) { return deliver(balanced_form(a), t, b); }

}  // namespace arraxis
