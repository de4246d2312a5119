/*
 * Splits a square matrix into triangular factors, with the row exchanges as a matrix P or undone
 * in L. The two- and three-output forms of lu() share one worker, which rejects bad input, answers
 * an empty one, and tries SparseLu for a sparse matrix or goes straight to DenseLu for a full one.
 * The one-output form runs the kernel directly on a copy and returns that copy. The worker's
 * results travel in one struct until all factors exist, and the entry points then hand them to the
 * outputs.
 */
#include "linalg/lu.h"

#include <vector>

#include "arraxis/conversions.h"
#include "arraxis/factorizations.h"
#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"
#include "linalg/dense_lu.h"
#include "linalg/kernels/lu.h"
#include "linalg/operands.h"
#include "linalg/sparse/entries.h"

inline namespace arraxis {
namespace {

struct LuFactors {
    M<double> l, u, p;
};

// Whether the row exchanges are handed out as P, or undone in L.
enum class Exchanges { apart, in_lower };

LuFactors full_factors(const M<double>& a, Exchanges exchanges) {
    const DenseLu factors(working_copy(a));
    const M<double> l = exchanges == Exchanges::in_lower ? factors.permute_back(factors.lower()) : factors.lower();
    // P stays empty here: the two-output lu() that asks for this never reads it.
    if (exchanges == Exchanges::in_lower) return {l, factors.upper(), {}};
    return {l, factors.upper(), factors.permute(identity_matrix(a.rows(), a.rows()))};
}

M<double> sparse_square(const SparseEntries<double>& entries, int order) {
    SparseBuilder builder;
    // The key counts elements down the columns from 0: in order 3, row 1 of column 2 has key 7.
    for (const auto& [row, col, value] : entries) builder.add(row + col * order, value);
    return builder.finish({order, order}, false);
}

// The positions and the entry indices count from 0. positions[row] is where a row of A ends up, so
// P has its ones at (positions[row], row), and original_rows is the inverse map. With positions
// {2, 0, 1} it is {1, 2, 0}, and an entry of L in row 0 goes back to row 1 of A.
LuFactors sparse_factors(const SparseLu& factors, Exchanges exchanges) {
    const std::vector<int>& positions = factors.row_positions();
    const int order = static_cast<int>(positions.size());
    SparseEntries<double> lower, upper, permutation;
    factors.extract(lower, upper);
    std::vector<int> original_rows(order);
    for (int row = 0; row < order; ++row) {
        permutation.push_back({positions[row], row, 1});
        original_rows[positions[row]] = row;
    }
    if (exchanges == Exchanges::in_lower) {
        for (auto& entry : lower) entry.row = original_rows[entry.row];
    }
    return {sparse_square(lower, order), sparse_square(upper, order), sparse_square(permutation, order)};
}

// SuperLU has no factors for a matrix that is singular or not finite: those go through full storage.
LuFactors sparse_lu_worker(const M<double>& a, Exchanges exchanges) {
    if (all_finite(a)) {
        const SparseLu factors(entries_of<double>(a), a.rows(), natural_order(a.rows()));
        if (factors.status() == SparseLu::Status::factored) return sparse_factors(factors, exchanges);
        if (factors.status() == SparseLu::Status::out_of_memory) return {fail(out_of_memory), x_M, x_M};
    }
    const auto [l, u, p] = full_factors(a, exchanges);
    return {sparse(l), sparse(u), sparse(p)};
}

LuFactors lu_worker(const M<double>& a, Exchanges exchanges) {
    if (error_square(a, "lu") || error_complex_sparse(a)) return {x_M, x_M, x_M};
    if (isempty(a)) return {};
    return unwinding_refusals_or(LuFactors{x_M, x_M, x_M}, [&] {
        return a.issparse() ? sparse_lu_worker(a, exchanges) : full_factors(a, exchanges);
    });
}

}  // namespace

bool error_complex_sparse(const M<double>& a) {
    if (!a.issparse() || !iscomplex(a)) return false;
    report("lu: Complex sparse not supported.");
    return true;
}

M<double> lu(M<double> a) {
    if (error_square(a, "lu")) return x_M;
    if (isempty(a)) return nop_M;
    return unwinding_refusals([&] {
        const M<double> packed = working_copy(a);
        // The pivots live in scratch storage and are dropped, so the result tells nothing of the
        // row exchanges.
        const scratch_buffer_t<int> pivots(a.rows());
        with_element_type(packed, [&]<class T>(T) {
            kernels::factor_lu(matrix_of<T>(packed), {pivots.data(), a.rows()});
        });
        return packed;
    });
}

M<double> lu(M<double> a, i_o_t, Mr<double> l, Mr<double> u) {
    const LuFactors factors = lu_worker(a, Exchanges::in_lower);
    l = factors.l;
    u = factors.u;
    return x_M;
}

M<double> lu(M<double> a, i_o_t, Mr<double> l, Mr<double> u, Mr<double> p) {
    const LuFactors factors = lu_worker(a, Exchanges::apart);
    l = factors.l;
    u = factors.u;
    p = factors.p;
    return x_M;
}

}  // namespace arraxis
