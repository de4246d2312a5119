// The choice among the kernels for the eigenproblem of one matrix.
#include <optional>

#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/scratch.h"
#include "linalg/eigen/balanced.h"
#include "linalg/eigen/eigensystem.h"
#include "linalg/eigen/rescaling.h"
#include "linalg/kernels/complex_schur_iteration.h"
#include "linalg/kernels/hermitian.h"
#include "linalg/kernels/hessenberg.h"
#include "linalg/kernels/real_schur_iteration.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

// The hermitian kernels only add elements up, and never multiply two of them.
constexpr SafeRange hermitian_range{general_range.least, 1e300};

// The next four overwrite their matrix, and give nothing when the iteration fails.

std::optional<Eigensystem> solve_hermitian(const M<double>& a, Wanted wanted) {
    const int n = a.rows();
    const int exponent = scale_into(hermitian_range, a);
    Eigensystem found{make_array({n, 1}), {}};
    const scratch_buffer_t<double> subdiagonal(n), squares(n), phases(2 * n);
    int status = 0;
    kernels::htridi(&n, &n, a.pr, a.pi, found.values.pr, subdiagonal.data(), squares.data(), phases.data());
    if (wanted == Wanted::values) {
        kernels::imtql1(&n, found.values.pr, subdiagonal.data(), &status);
    } else {
        // imtql2 turns the vectors it is given. From the identity it makes the eigenvectors of the
        // real tridiagonal matrix, and htribk then carries them back to those of a, with what
        // htridi left in a and in phases.
        found.vectors = identity_matrix(n, n, a.isc());
        kernels::imtql2(&n, &n, found.values.pr, subdiagonal.data(), found.vectors.pr, &status);
        kernels::htribk(&n, &n, a.pr, a.pi, phases.data(), &n, found.vectors.pr, found.vectors.pi);
        normalize_columns(found.vectors);
    }
    // A failure in either branch is noticed only here, and the vectors are then dropped with the
    // values, whatever they hold.
    if (status != 0) return {};
    // The vectors are the same for a matrix and its multiple, so only the values are scaled back.
    scale_by_power_of_2(found.values, exponent);
    return found;
}

std::optional<Eigensystem> solve_real(const Balanced& a, Wanted wanted) {
    const int n = a.matrix.rows();
    double* const h = a.matrix.pr;
    const M<double> w = make_array({n, 1}, true);
    const scratch_buffer_t<int> pivots(n);
    M<double> z;
    int status = 0;
    // The bounds low and high come from balancing and confine the elimination to the block that
    // still needs it; the later kernels must get the same bounds.
    kernels::elmhes(&n, &n, &a.low, &a.high, h, pivots.data());
    if (wanted == Wanted::values) {
        kernels::hqr(&n, &n, &a.low, &a.high, h, w.pr, w.pi, &status);
    } else {
        z = make_array({n, n});
        // Must run before hqr2: the multipliers of elmhes lie below the subdiagonal of h, and hqr2
        // overwrites h.
        kernels::eltran(&n, &n, &a.low, &a.high, h, pivots.data(), z.pr);
        kernels::hqr2(&n, &n, &a.low, &a.high, h, w.pr, w.pi, z.pr, &status);
    }
    if (status != 0) return {};
    if (wanted == Wanted::values) return Eigensystem{w, {}};
    // Undoing the balancing is a real linear step, so it can act on the real and imaginary columns
    // of a pair before they are joined into complex vectors.
    a.transform_back(z);
    return Eigensystem{w, real_eigvec_to_complex(w, z)};
}

std::optional<Eigensystem> solve_complex(const Balanced& a, Wanted wanted) {
    const int n = a.matrix.rows();
    const M<double>& h = a.matrix;
    const M<double> w = make_array({n, 1}, true);
    const M<double> ort = make_array({n, 1}, true);
    M<double> z;
    int status = 0;
    kernels::corth(&n, &n, &a.low, &a.high, h.pr, h.pi, ort.pr, ort.pi);
    if (wanted == Wanted::values) {
        kernels::comqr(&n, &n, &a.low, &a.high, h.pr, h.pi, w.pr, w.pi, &status);
    } else {
        z = make_array({n, n}, true);
        // Takes up ort and the lower part of h as corth left them, so nothing may clear or change
        // h in between.
        kernels::comqr2(&n, &n, &a.low, &a.high, ort.pr, ort.pi, h.pr, h.pi, w.pr, w.pi, z.pr, z.pi, &status);
        a.transform_back(z);
        // Comes last, as undoing the balancing changes the lengths of the columns.
        normalize_columns(z);
    }
    if (status != 0) return {};
    return Eigensystem{w, z};
}

std::optional<Eigensystem> solve_general(const M<double>& a, Wanted wanted, Balancing balancing) {
    Balanced balanced(a);
    if (balancing == Balancing::on) balanced.balance();
    // Follows the balancing, which changes the sizes of elements: the range has to hold for the
    // matrix that the kernels get.
    const int exponent = scale_into(general_range, balanced.matrix);
    const std::optional<Eigensystem> found = a.isc() ? solve_complex(balanced, wanted) : solve_real(balanced, wanted);
    if (found) scale_by_power_of_2(found->values, exponent);
    return found;
}

// Leaves the full matrix a as it is.
std::optional<Eigensystem> solve(const M<double>& a, Wanted wanted, Balancing balancing) {
    // A single element is its own eigenvalue even when it is Inf or NaN, so this goes before the
    // test for finite elements.
    if (a.size() == 1) return Eigensystem{working_copy(a), identity_matrix(1, 1)};
    if (!all_finite(a)) return {};
    // The choice of balancing plays no part for a hermitian matrix.
    if (ishermitian(a)) return solve_hermitian(working_copy(a), wanted);
    // The solver destroys its copy, so a second attempt below has to start again from a.
    const std::optional<Eigensystem> found = solve_general(working_copy(a), wanted, balancing);
    // A complex matrix has already had the complex iteration, so there is nothing else to try.
    if (found || a.isc()) return found;

    // Single complex shifts converge on the rare matrices where real double shifts stall.
    return solve_general(working_copy(a, true), wanted, balancing);
}

}  // namespace

// A refused block, in any of the kernels' arrays, gives x_M for both.
Eigensystem eig_worker(const M<double>& a, Wanted wanted, Balancing balancing) {
    const int n = a.rows();
    return unwinding_refusals_or(Eigensystem{x_M, x_M}, [&]() -> Eigensystem {
        // as_full is called inside the guarded function too, so a block refused while a sparse
        // matrix is expanded is caught like the others.
        const std::optional<Eigensystem> found = solve(as_full(a), wanted, balancing);
        // Reached for elements that are not finite as well as for an iteration that failed. The
        // NaN arrays have the sizes of true results.
        if (!found) return {nan_array({n, 1}), wanted == Wanted::vectors ? nan_array({n, n}) : M<double>()};
        found->values.getreal();
        found->vectors.getreal();
        return *found;
    });
}

}  // namespace arraxis
