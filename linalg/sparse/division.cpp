#include "linalg/sparse/division.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/report.h"
#include "linalg/operands.h"
#include "linalg/sparse/entries.h"

inline namespace arraxis {
namespace {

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

// The solution with as many rows as a has columns; nothing when the system is singular.
std::optional<M<double>> solve(const System& system, const M<double>& a, const M<double>& b) {
    const bool complex = a.isc() || b.isc();
    const std::size_t order = system.order;
    const Layout layout{a.isc() ? 2u : 1u, a.isc() ? 1 : order, complex ? 2 * order : order};
    if (error_too_large(1.0 * layout.column_step * b.cols())) return x_M;

    SparseLu factors = factor(system, a.isc());
    if (factors.status() == SparseLu::Status::out_of_memory) return fail(out_of_memory);
    if (factors.status() == SparseLu::Status::singular) return std::nullopt;

    std::vector<double> sides(layout.column_step * b.cols());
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
    double largest = 0;
    for (const auto& entry : entries_of<Complex>(a)) {
        const int equation = system.first_equation + entry.row;
        const int unknown = system.first_unknown + entry.col;
        system.entries.push_back({equation, unknown, entry.value});
        system.entries.push_back({unknown, equation, std::conj(entry.value)});
        largest = std::max(largest, std::abs(entry.value));
    }
    for (int k = 0; k < long_side; ++k) system.entries.push_back({k, k, largest / 1000});
    return system;
}

}  // namespace

M<double> divide_by_sparse(const M<double>& a, const M<double>& b, std::vector<int> column_positions) {
    if (error_too_large(1.0 * a.cols() * b.cols()) || error_too_large(2.0 * a.rows() + 2.0 * a.cols())) return x_M;
    if (all_finite(a)) {
        if (a.rows() <= a.cols()) {
            if (const auto x = solve(leading_system(a, std::move(column_positions)), a, b)) return *x;
        }
        if (a.rows() != a.cols()) {
            if (const auto x = solve(augmented_system(a), a, b)) return *x;
        }
    }
    return nan_array({a.cols(), b.cols()});
}

}  // namespace arraxis
