// Making sparse arrays.

#include "arraxis/sparse.h"

#include <algorithm>
#include <numeric>

#include "arith/arrays/arguments.h"
#include "arith/arrays/ordering.h"
#include "arith/loops.h"
#include "arraxis/filled.h"
#include "arraxis/sets.h"
#include "arraxis/sorting.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

constexpr double default_density = 0.1;

// The number of entries that the three lists describe, a single element standing for any number; -1 if they disagree.
int entry_count(const M<double>& i, const M<double>& j, const M<double>& v) {
    // Without positions a single value is still accepted and gives 0 entries; the maximum alone
    // would be 1, which the empty lists do not fit. Otherwise sizes 3, 1 and 3 give 3, while 3, 2
    // and 3 give -1.
    const int count = i.size() == 0 && j.size() == 0 ? 0 : std::max({i.size(), j.size(), v.size()});
    const auto fits = [&](const M<double>& list) { return list.size() == count || list.size() == 1; };
    return fits(i) && fits(j) && fits(v) ? count : -1;
}

// What is wrong with the rounded 1-based coordinates of an entry, if anything.
const char* coordinate_fault(int row, int col, double rows, double cols) {
    if (row < 1) return "sparse: non-positive row index encountered";
    if (col < 1) return "sparse: non-positive column index encountered";
    if (row > rows) return "sparse: row index out of matrix";
    return col > cols ? "sparse: column index out of matrix" : nullptr;
}

// Zeros are dropped before the values of one position are added up, so a sum of zero stays stored.
M<double> summed_entries(const Ordering& by_position, const M<double>& v, const Shape& shape) {
    // The entries must already be sorted by position, as only the last stored one is compared with
    // the next. Room is made for all of them, and nnz is lowered at the end to those kept.
    M<double> result = make_sparse(shape, by_position.size(), v.isc());
    int count = 0;
    for (int rank = 0; rank < by_position.size(); ++rank) {
        const int position = static_cast<int>(by_position[rank].key);
        Complex value = stored_value(v, v.nnz == 1 ? 0 : by_position[rank].index);
        if (value == 0.0) continue;
        // Stepping count back lets the sum overwrite the stored entry. With 2 and 3 at one
        // position, 2 is stored first, then read back, and 5 takes its place with count at 1
        // again.
        if (count > 0 && result.ir[count - 1] == position) value += stored_value(result, --count);
        result.ir[count] = position;
        store_value(result, count++, value);
    }
    result.nnz = count;
    return result;
}

// The lists are full, and the sizes whole and not negative.
M<double> from_coordinates(const M<double>& i, const M<double>& j, const M<double>& v, double rows, double cols) {
    const int count = entry_count(i, j, v);
    if (count < 0) return fail("sparse: i,j and v must be same size");
    const std::optional<Shape> shape = matrix_shape(rows, cols);
    if (!shape) return x_M;

    const Expanded row_list(i), col_list(j);
    scratch_buffer_t<int> positions(count);
    for (int k = 0; k < count; ++k) {
        const int row = round_int(row_list[k]), col = round_int(col_list[k]);
        if (const char* fault = coordinate_fault(row, col, rows, cols)) return fail(fault);
        // Positions count from 0 down the columns: row 2, column 3 of a matrix with 4 rows gives 2
        // * 4 + 1 = 9. The check above must come first, or a row beyond the last would land in the
        // next column.
        positions[k] = (col - 1) * (*shape)[0] + (row - 1);
    }
    Ordering by_position(count);
    by_position.sort([&](int k) { return positions[k]; });
    return summed_entries(by_position, v, *shape);
}

// NaN and negative indices never win the comparison, and an empty list gives 0. A negative index
// is reported later by coordinate_fault.
double largest_index(const M<double>& indices) {
    double largest = 0;
    for (const double index : real_parts(indices)) largest = index > largest ? index : largest;
    return rounded_size(largest);
}

// A real copy of s, in the same storage, with next() in place of each non-zero element.
template <class Next>
M<double> with_nonzeros_replaced(const M<double>& s, Next next) {
    M<double> result;
    result.deepcopy(0, s);
    for (int k = 0; k < s.nnz; ++k) {
        // The test reads s and not the real copy, so an element with only an imaginary part counts
        // as non-zero. Stored zeros stay zero, and next() is not called for them.
        if (stored_value(s, k) != 0.0) result.pr[k] = next();
    }
    return result;
}

double draw(int uniform) { return uniform ? randM() : randn(); }

}  // namespace

M<double> sparse(M<double> m, M<double> n) { return sparse(nop_M, nop_M, nop_M, m, n); }
M<double> sparse(M<double>, M<double>, M<double>, M<double>) { return l_2405("sparse", 4); }

// The sizes are the largest indices, so i = 1 3 and j = 2 2 give a 3 by 2 matrix. Entries with
// value 0 count towards the sizes too, though they are not stored.
M<double> sparse(M<double> i, M<double> j, M<double> v) {
    return unwinding_refusals(
        [&] { return from_coordinates(as_full(i), as_full(j), as_full(v), largest_index(i), largest_index(j)); });
}

M<double> sparse(M<double> i, M<double> j, M<double> v, M<double> m, M<double> n) {
    // Lists that disagree go on to from_coordinates, which reports them before it looks at the
    // sizes.
    if ((m.size() == 0 || n.size() == 0) && entry_count(i, j, v) >= 0) return spzeros(zero_M);
    return unwinding_refusals(
        [&] { return from_coordinates(as_full(i), as_full(j), as_full(v), rounded_size(m), rounded_size(n)); });
}

// The sixth argument has no effect, as storage is sized from the number of entries.
M<double> sparse(M<double> i, M<double> j, M<double> v, M<double> m, M<double> n, M<double>) {
    return sparse(i, j, v, m, n);
}

// Each row of d holds a row index, a column index and a value, whose imaginary part may follow in
// a fourth column.
M<double> spconvert(M<double> d) {
    return unwinding_refusals([&]() -> M<double> {
        d.getfull();
        if (d.size() == 0) return spzeros(zero_M);
        if (d.cols() != 3 && d.cols() != 4) return fail("spconvert: matrix '%s' must have 3 or 4 columns", d);
        const auto column = [&](int col) { return std::span<const double>(d.addr(1, col), d.rows()); };
        // A lone row such as 0 0 0 would be refused by sparse for its zero index, so it becomes an
        // empty matrix here. A row 4 5 0 goes on and makes the matrix at least 4 by 5.
        const bool sizes_of_empty = d.rows() == 1 && (column(1)[0] == 0 || column(2)[0] == 0) && column(3)[0] == 0;
        if (sizes_of_empty) return spzeros(zero_M);

        const M<double> values(d.cols() == 4 || d.isc(), d.rows(), 1);
        std::ranges::copy(column(3), values.pr);
        // With four columns the last one supplies the imaginary parts, and those of d itself are
        // ignored.
        if (values.pi) std::copy_n(d.cols() == 4 ? d.addr(1, 4) : d.addi(1, 3), d.rows(), values.pi);
        return sparse(column_of(column(1)), column_of(column(2)), values);
    });
}

M<double> speye() { return speye(one_M); }
M<double> speye(const M<double>& n) { return speye(n, n); }

M<double> speye(M<double> m, M<double> n) {
    const std::optional<Shape> shape = matrix_shape_as_zeros(m, n);
    if (!shape) return x_M;
    M<double> result = make_sparse(*shape, std::min((*shape)[0], (*shape)[1]));
    // ir holds positions in the whole matrix, so the diagonal of a 3 by 2 matrix lies at 0 and 4.
    for (int k = 0; k < result.nnz; ++k) result.ir[k] = k * result.rows() + k;
    std::ranges::fill(real_parts(result), 1.0);
    return result;
}

M<double> spzeros(const M<double>& n) { return spzeros(n, n); }

M<double> spzeros(M<double> m, M<double> n) {
    const std::optional<Shape> shape = matrix_shape_as_zeros(m, n);
    return shape ? make_sparse(*shape, 0) : x_M;
}

M<double> spalloc(M<double>) { return l_2405("spalloc", 1); }
M<double> spalloc(M<double>, M<double>) { return l_2405("spalloc", 2); }

M<double> spalloc(M<double> m, M<double> n, M<double> nz) {
    const std::optional<Shape> shape = matrix_shape(rounded_size(first_value(m)), rounded_size(first_value(n)));
    const double room = rounded_size(first_value(nz));
    if (!shape || error_too_large(room)) return x_M;
    M<double> result = make_sparse(*shape, static_cast<int>(room));
    // The room consists of stored zeros at distinct, rising positions: 3 gives 0 1 2.
    std::iota(result.ir, result.ir + result.nnz, 0);
    std::ranges::fill(real_parts(result), 0.0);
    return result;
}

M<double> spones(const M<double>& s) {
    return unwinding_refusals([&] { return with_nonzeros_replaced(s, [] { return 1.0; }); });
}

M<double> l_5376(const M<double>& s, int uniform) {
    return unwinding_refusals([&] { return with_nonzeros_replaced(s, [&] { return draw(uniform); }); });
}

M<double> l_5378(const M<double>& m, const M<double>& n, const M<double>& density, int uniform) {
    const std::optional<Shape> shape = matrix_shape(rounded_size(first_value(m)), rounded_size(first_value(n)));
    if (!shape) return x_M;
    // Rows times density comes first, so the product is formed in double and not in int. A 4 by 5
    // matrix with density 0.1 gets 2 draws.
    const double draws = rounded_size((*shape)[0] * first_value(density) * (*shape)[1]);
    // The count is doubled because each draw takes a row number and a column number.
    if (error_too_large(2 * draws)) return x_M;
    return unwinding_refusals([&]() -> M<double> {
        if (draws == 0) return make_sparse(*shape, 0);

        const M<double> drawn(0, static_cast<int>(draws), 2);
        for (int dim = 0; dim < 2; ++dim) {
            const double size = (*shape)[dim];
            // The sum is cut to a whole number from 1 to size; the minimum catches one that rounds
            // up to size + 1.
            std::generate_n(drawn.addr(1, dim + 1), drawn.rows(),
                            [&] { return std::min(std::trunc(1 + size * randM()), size); });
        }
        // Pairs drawn twice are reduced to one, as sparse would add up their values and change
        // their distribution. The result can therefore hold fewer elements than were drawn.
        const M<double> places = unique(drawn, nop_M), values(0, places.rows(), 1);
        std::ranges::generate(real_parts(values), [&] { return draw(uniform); });
        return sparse(places(c_p, 1), places(c_p, 2), values, m, n);
    });
}

M<double> sprand(const M<double>& s) { return l_5376(s, 1); }
M<double> sprand(const M<double>& m, const M<double>& n) { return l_5378(m, n, default_density, 1); }
M<double> sprand(const M<double>& m, const M<double>& n, const M<double>& density) { return l_5378(m, n, density, 1); }
M<double> sprandn(const M<double>& s) { return l_5376(s, 0); }
M<double> sprandn(const M<double>& m, const M<double>& n) { return l_5378(m, n, default_density, 0); }
M<double> sprandn(const M<double>& m, const M<double>& n, const M<double>& density) { return l_5378(m, n, density, 0); }

// The positions of sorted random numbers form the permutation: 0.7 0.2 0.5 gives 2 3 1.
M<double> randperm(M<double> n) {
    if (error_too_large(rounded_size(n))) return x_M;
    return unwinding_refusals([&] {
        M<double> sorted, order;
        sort(randM(one_M, n), i_o, sorted, order);
        return order;
    });
}

M<double> spparms(const M<double>&) { return x_M; }
M<double> spparms(const M<double>&, const M<double>&) { return x_M; }
M<double> sparsfun(const M<double>&, const M<double>&) { return fail("sparsfun called"); }
M<double> sparsfun(const M<double>& name, const M<double>& s, i_o_t, Mr<double>, Mr<double>) {
    return sparsfun(name, s);
}

}  // namespace arraxis
