/*
 * Computes singular value decompositions with the LINPACK-style kernels and derives rank,
 * condition number, pseudoinverse, null space, range and the angle between subspaces from them.
 * Nearly everything passes through svd_worker, which checks the argument, sizes the vectors by the
 * job and turns a failed iteration into NaN results. The functions built on it first hand on empty
 * values, and several then test for a breakdown before they count the significant values and cut U
 * or V to that number of columns.
 */
#include "linalg/kernels/svd.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arraxis/factorizations.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/product.h"
#include "arraxis/ranges.h"
#include "arraxis/singular_values.h"
#include "core/machine.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/kernels/level1.h"
#include "linalg/operands.h"

inline namespace arraxis {
namespace {

using kernels::svd_job_economy_u;
using kernels::svd_job_full_u;
using kernels::svd_job_v;

constexpr int values_only = 0;

// The values are a real column; they are x_M after an error, and nop_M for an empty matrix. Vectors that the job does
// not ask for are empty.
struct Decomposition {
    M<double> u, values, v;

    // Needs values that are not empty. The first element is enough, because a failure fills the
    // whole column with NaN.
    bool broke_down() const { return std::isnan(*values.pr); }
};

// Overwrites a, fills u and v, and returns the singular values; nothing if the iteration fails, x_M if the heap refuses
// the kernel's storage.
M<double> run_kernel(const M<double>& a, const M<double>& u, const M<double>& v, int job) {
    const int rows = a.rows();
    const int cols = a.cols();
    // The kernel may use one element more than there are singular values when the matrix is wide;
    // the return below drops that last element.
    const M<double> s = make_array({std::min(rows, cols) + 1, 1}, a.isc());
    const M<double> e = make_array({cols, 1}, a.isc());
    const M<double> work = make_array({rows, 1}, a.isc());
    int unresolved = 0;
    if (a.isc()) {
        kernels::zsvdc(a.pr, a.pi, &rows, &rows, &cols, s.pr, s.pi, e.pr, e.pi, u.pr, u.pi, &rows, v.pr, v.pi, &cols,
                       work.pr, work.pi, &job, &unresolved);
    } else {
        kernels::dsvdc(a.pr, &rows, &rows, &cols, s.pr, e.pr, u.pr, &rows, v.pr, &cols, work.pr, &job, &unresolved);
    }
    // The kernel keeps the values of a complex matrix in complex storage, though they are real, so
    // only the real parts are returned.
    return unresolved == 0 ? column_of(real_parts(s).first(s.size() - 1)) : nop_M;
}

Decomposition svd_worker(const M<double>& a, int job) {
    if (error_2d(a, "svd")) return {x_M, x_M, x_M};
    if (isempty(a)) return {nop_M, nop_M, nop_M};
    const int count = std::min(a.rows(), a.cols());
    // A job is the sum of a choice for U and one for V. The economy size is tested before the full
    // one, since its jobs pass both comparisons, and the remainder shows whether V is wanted.
    const Shape left(a.rows(), job >= svd_job_economy_u ? count : job >= svd_job_full_u ? a.rows() : 0);
    const Shape right(a.cols(), job % svd_job_full_u == svd_job_v ? a.cols() : 0);
    if (error_too_large(std::max(left.count(), right.count()))) return {x_M, x_M, x_M};
    return unwinding_refusals_or(Decomposition{x_M, x_M, x_M}, [&]() -> Decomposition {
        if (all_finite(a)) {
            const M<double> u = make_array(left, a.isc()), v = make_array(right, a.isc());
            // The kernel destroys its input, hence the copy.
            const M<double> values = run_kernel(working_copy(a), u, v, job);
            if (!isempty(values)) return {u, values, v};
        }
        // Reached both for input that is not finite, which never gets to the kernel, and for an
        // iteration that did not converge.
        return {nan_array(left), nan_array({count, 1}), nan_array(right)};
    });
}

M<double> diagonal_factor(const Decomposition& d) {
    if (isempty(d.values)) return d.values;
    // For a 5 by 3 matrix this is 5 by 3 with the full U and 3 by 3 with the economy one, so that
    // u * s * v' conforms in both cases.
    const Shape shape(d.u.cols(), d.v.cols());
    if (d.broke_down()) return nan_array(shape);
    const M<double> s = zero_array(shape, d.u.isc());
    copy(vector_of<double>(d.values), matrix_of<double>(s).diagonal());
    return s;
}

// The results leave through u, s and v; the return value is x_M on success as well, so it tells
// nothing about errors.
M<double> deliver(const Decomposition& d, Mr<double>& u, Mr<double>& s, Mr<double>& v) {
    u = d.u;
    s = diagonal_factor(d);
    v = d.v;
    return x_M;
}

// How many singular values of a lie above the tolerance or, without one, above the rounding errors of the largest; -1
// after an error.
int count_significant(const M<double>& a, const M<double>& values, const M<double>* tolerance) {
    if (failed(values)) return -1;
    if (isempty(values)) return 0;
    // The kernel sorts the values in descending order, so the first is the largest. The comparison
    // is strict: 2, 1 and 0.5 against a tolerance of 0.5 count as 2.
    const M<double> above = values > (tolerance ? *tolerance : M<double>(a.length() * machine_eps * *values.pr));
    return failed(above) ? -1 : static_cast<int>(std::ranges::count(real_parts(above), 1));
}

M<double> rank_worker(const M<double>& a, const M<double>* tolerance) {
    const int count = count_significant(a, svd(a), tolerance);
    return count < 0 ? x_M : count;
}

M<double> pinv_worker(const M<double>& a, const M<double>* tolerance) {
    return unwinding_refusals([&]() -> M<double> {
        // The square V of a wide matrix may be far larger than the matrix.
        if (a.ndims == 2 && a.rows() < a.cols() && !isempty(a)) {
            // The pseudoinverse of the conjugate transpose is the conjugate transpose of the
            // pseudoinverse. The transposed matrix is tall, so this recurses only once.
            const M<double> transposed = pinv_worker(ctranspose(a), tolerance);
            return failed(transposed) ? transposed : ctranspose(transposed);
        }
        const Decomposition d = svd_worker(a, svd_job_economy_u + svd_job_v);
        if (isempty(d.values)) return d.values;
        if (d.broke_down()) return nan_array({a.cols(), a.rows()});
        const int count = count_significant(a, d.values, tolerance);
        if (count <= 0) return count < 0 ? x_M : zero_array({a.cols(), a.rows()});
        const M<double> scaled_v = resized(d.v, a.cols(), count);
        // Only the leading columns are divided, so a value at or below the tolerance is never a
        // divisor. For a 5 by 3 matrix of rank 2, the 3 by 2 scaled V times the 2 by 5 transposed
        // U gives the 3 by 5 result.
        with_element_type(scaled_v, [&]<class T>(T) {
            for (int col = 1; col <= count; ++col) scale(1 / d.values[col], matrix_of<T>(scaled_v).column(col));
        });
        return scaled_v * ctranspose(resized(d.u, a.rows(), count));
    });
}

}  // namespace

M<double> svd(M<double> a) { return svd_worker(a, values_only).values; }
// The second argument only selects the overload; its value is not used.
M<double> svd(M<double> a, M<double>) { return svd(a); }

M<double> svd(M<double> a, i_o_t, Mr<double> u, Mr<double> s, Mr<double> v) {
    return deliver(svd_worker(a, svd_job_full_u + svd_job_v), u, s, v);
}

M<double> svd(M<double> a, M<double>, i_o_t, Mr<double> u, Mr<double> s, Mr<double> v) {
    return deliver(svd_worker(a, svd_job_economy_u + svd_job_v), u, s, v);
}

M<double> cond(M<double> a) {
    if (isempty(a)) return ieee_nan;
    const M<double> values = svd(a);
    if (failed(values)) return x_M;
    // A zero matrix is singled out because 0 / 0 would give NaN. A zero in the last place alone
    // gives infinity by the division itself.
    return values[1] == 0 ? ieee_inf : values[1] / values[values.size()];
}

M<double> rank(M<double> a) { return rank_worker(a, nullptr); }
M<double> rank(M<double> a, M<double> tolerance) { return rank_worker(a, &tolerance); }

M<double> null(M<double> a) {
    return unwinding_refusals([&]() -> M<double> {
        const Decomposition d = svd_worker(a, svd_job_v);
        if (isempty(d.values)) return d.values;
        const int count = count_significant(a, d.values, nullptr);
        if (count == a.cols()) return nop_M;
        // The columns of V past the rank span the null space. A 2 by 4 matrix of rank 2 yields
        // columns 3 and 4, which have no singular value listed at all.
        return d.v(c_p, colon(count + 1.0, a.cols()));
    });
}

M<double> orth(M<double> a) {
    return unwinding_refusals([&] {
        const Decomposition d = svd_worker(a, svd_job_economy_u);
        if (isempty(d.values)) return d.values;
        // After a breakdown U is all NaN and is returned whole, without counting a rank.
        return d.broke_down() ? d.u : resized(d.u, a.rows(), count_significant(a, d.values, nullptr));
    });
}

M<double> pinv(M<double> a) { return pinv_worker(a, nullptr); }
M<double> pinv(M<double> a, M<double> tolerance) { return pinv_worker(a, &tolerance); }

M<double> subspace(const M<double>& a, const M<double>& b) {
    if (a.rows() != b.rows()) return fail("subspace: arguments must have same number of rows.");
    return unwinding_refusals([&]() -> M<double> {
        const M<double> first_basis = qr(a, 0);
        if (isempty(first_basis)) return first_basis;
        const M<double> second_basis = qr(b, 0);
        if (isempty(second_basis)) return second_basis;
        // The singular values of this product are the cosines of the principal angles between the
        // two spaces; the smallest belongs to the largest angle.
        const M<double> cosines = svd(ctranspose(first_basis) * second_basis);
        if (failed(cosines)) return x_M;
        const double smallest = cosines[cosines.size()];
        // Rounding can push a cosine just above 1, where acos would give NaN.
        const double angle = smallest > 1 ? 0 : std::acos(smallest);
        // Written as a negation so that a NaN angle is returned here too.
        if (!(angle < std::numbers::pi / 4)) return angle;
        // Near 1 the cosine has lost the angle's digits; the sine is the norm of the part of the narrower basis that
        // lies outside the wider one's space (Golub and Van Loan, 6.4).
        const bool first_wider = first_basis.cols() >= second_basis.cols();
        const M<double>& wide = first_wider ? first_basis : second_basis;
        const M<double>& narrow = first_wider ? second_basis : first_basis;
        // For an angle of 1e-9 the cosine rounds to 1 and acos gives 0, while this norm still
        // gives about 1e-9. Projecting the wider basis on the narrower instead would leave whole
        // directions over and give a sine of 1. The inner product is formed first to avoid a
        // square matrix with as many rows as the arguments.
        const M<double> sine = norm(narrow - wide * (ctranspose(wide) * narrow));
        if (failed(sine)) return x_M;
        return std::asin(std::min(1.0, sine[1]));
    });
}

}  // namespace arraxis
