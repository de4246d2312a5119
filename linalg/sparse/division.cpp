#include "linalg/sparse/division.h"

#include <algorithm>
#include <utility>

#include "arraxis/operators.h"
#include "arraxis/product.h"
#include "core/machine.h"
#include "core/report.h"
#include "core/scratch.h"
#include "linalg/operands.h"
#include "linalg/sparse/entries.h"

inline namespace arraxis {
namespace {

// A solution whose residual is a larger share of b than this has not solved its system.
constexpr double tolerable_residual = 1e-8;

// A square matrix, which may be larger than any value can be. The right-hand side of the problem fills its equations
// from first_equation on, and the solution is taken from its unknowns from first_unknown on.
struct System {
    SparseEntries<Complex> entries;
    int order;
    std::vector<int> column_positions;
    int first_equation = 0;
    int first_unknown = 0;
};

// The real matrix that acts on interleaved parts as the complex one does. It has the same band structure.
SparseEntries<double> interleaved(const SparseEntries<Complex>& entries) {
    SparseEntries<double> parts;
    for (const auto& [row, col, z] : entries) {
        for (const int part : {0, 1}) {
            if (z.real() != 0) parts.push_back({2 * row + part, 2 * col + part, z.real()});
            if (z.imag() != 0) parts.push_back({2 * row + part, 2 * col + 1 - part, part ? z.imag() : -z.imag()});
        }
    }
    return parts;
}

SparseLu factor(const System& system, bool complex) {
    if (complex) {
        const int order = 2 * system.order;
        return {interleaved(system.entries), order, natural_order(system.column_positions.empty() ? 0 : order)};
    }
    SparseEntries<double> entries;
    entries.reserve(system.entries.size());
    for (const auto& [row, col, z] : system.entries) entries.push_back({row, col, z.real()});
    return {entries, system.order, system.column_positions};
}

// Where the parts of the elements of a system's vectors lie in a real array: the imaginary part follows the real one
// for a complex matrix, and makes a column of its own for a real one.
struct Layout {
    std::size_t element_step;
    std::size_t part_step;
    std::size_t column_step;

    std::size_t real_at(int row, int col) const { return row * element_step + col * column_step; }
    std::size_t imag_at(int row, int col) const { return real_at(row, col) + part_step; }
};

// The solution with as many rows as a has columns; all NaN when the system is singular.
M<double> solve(const System& system, const M<double>& a, const M<double>& b) {
    const bool complex = a.isc() || b.isc();
    const std::size_t order = system.order;
    const Layout layout{a.isc() ? 2u : 1u, a.isc() ? 1 : order, complex ? 2 * order : order};
    if (error_too_large(1.0 * layout.column_step * b.cols())) return x_M;

    SparseLu factors = factor(system, a.isc());
    if (factors.status() == SparseLu::Status::out_of_memory) return fail(out_of_memory);
    if (factors.status() == SparseLu::Status::singular) return nan_array({a.cols(), b.cols()});

    const scratch_buffer_t<double> sides(layout.column_step * b.cols());
    std::ranges::fill(sides, 0);
    for (int col = 0; col < b.cols(); ++col) {
        for (int row = 0; row < b.rows(); ++row) {
            const Complex z = stored_value(b, row + col * b.rows());
            sides[layout.real_at(system.first_equation + row, col)] = z.real();
            if (complex) sides[layout.imag_at(system.first_equation + row, col)] = z.imag();
        }
    }
    factors.solve(sides.data(), complex && !a.isc() ? 2 * b.cols() : b.cols());

    const M<double> x = zero_array({a.cols(), b.cols()}, complex);
    for (int col = 0; col < x.cols(); ++col) {
        for (int row = 0; row < std::min(x.rows(), system.order); ++row) {
            *x.addr(row + 1, col + 1) = sides[layout.real_at(system.first_unknown + row, col)];
            if (complex) *x.addi(row + 1, col + 1) = sides[layout.imag_at(system.first_unknown + row, col)];
        }
    }
    return x;
}

// The row of each column's entry in a sparse permutation matrix of that order; for anything else the natural order.
std::vector<int> positions_from(const M<double>& permutation, int order) {
    std::vector<int> positions;
    if (permutation.issparse() && shape_of(permutation) == Shape(order, order) && permutation.nnz == order) {
        std::vector<bool> taken(order);
        for (const auto& entry : entries_of<double>(permutation)) {
            if (entry.col != std::ssize(positions) || taken[entry.row]) break;
            taken[entry.row] = true;
            positions.push_back(entry.row);
        }
    }
    return std::ssize(positions) == order ? positions : natural_order(order);
}

// The square matrix of the first columns of a.
System leading_system(const M<double>& a, std::vector<int> column_positions) {
    SparseEntries<Complex> entries = entries_of<Complex>(a);
    std::erase_if(entries, [&](const auto& entry) { return entry.col >= a.rows(); });
    return {std::move(entries), a.rows(), std::move(column_positions)};
}

// [s I, t; t', 0], where t is the tall one of a and a' (Bjorck, Numerical Methods for Least Squares Problems, 2.5.3).
// In natural order its factors would fill in, so it leaves the order open.
System augmented_system(const M<double>& a) {
    const bool tall = a.rows() > a.cols();
    const int long_side = a.length();
    System system{{}, a.rows() + a.cols(), {}, tall ? 0 : long_side, tall ? long_side : 0};
    for (const auto& entry : entries_of<Complex>(a)) {
        const int equation = system.first_equation + entry.row;
        const int unknown = system.first_unknown + entry.col;
        system.entries.push_back({equation, unknown, entry.value});
        system.entries.push_back({unknown, equation, std::conj(entry.value)});
    }
    const double s = largest_modulus(a) / 1000;
    for (int k = 0; k < long_side; ++k) system.entries.push_back({k, k, s});
    return system;
}

// The size is tested first, as a long matrix with few entries costs nothing until its system is built.
M<double> solve_augmented(const M<double>& a, const M<double>& b) {
    const double real_order = (a.isc() ? 2 : 1) * (1.0 * a.rows() + a.cols());
    return error_too_large(superlu_bytes_per_row * real_order) ? x_M : solve(augmented_system(a), a, as_full(b));
}

// Infinite for an x that is not finite.
double residual_norm(const M<double>& a, const M<double>& x, const M<double>& b) {
    return all_finite(x) ? largest_modulus(a * x - b) : ieee_inf;
}

// Rounding can leave a singular leading square with a tiny pivot for a zero, so the residual has to tell.
M<double> solve_wide(const M<double>& a, const M<double>& b) {
    const M<double> basic = solve(leading_system(a, natural_order(a.rows())), a, b);
    if (failed(basic)) return x_M;
    const double residual = residual_norm(a, basic, b);
    if (residual <= tolerable_residual * largest_modulus(b)) return basic;
    const M<double> shortest = solve_augmented(a, b);
    return failed(shortest) || residual_norm(a, shortest, b) <= residual ? shortest : basic;
}

}  // namespace

M<double> divide_by_sparse(const M<double>& a, const M<double>& b, const M<double>& permutation) {
    if (error_too_large(1.0 * a.cols() * b.cols())) return x_M;
    if (!all_finite(a)) return nan_array({a.cols(), b.cols()});
    if (a.rows() < a.cols()) return solve_wide(a, as_full(b));
    if (a.rows() > a.cols()) return solve_augmented(a, b);
    return solve(leading_system(a, positions_from(permutation, a.rows())), a, as_full(b));
}

}  // namespace arraxis
