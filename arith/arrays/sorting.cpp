/*
 * Sorts numbers along one dimension, or whole rows by key columns, and on request tells where each
 * result came from. Both ways sort an Ordering, which holds indices, and then gather the values
 * through it. The positions handed out count from 1, though the indices behind them count from 0.
 * The public overloads settle the dimension or the keys, then return the values or pass both
 * results through give.
 */
#include "arraxis/sorting.h"

#include "arith/arrays/dimensions.h"
#include "arith/arrays/ordering.h"
#include "arith/loops.h"
#include "arraxis/classes.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// Sorted values, and the positions that they came from if those were asked for.
struct Sorted {
    M<double> values;
    M<double> positions;
};

M<double> give(const Sorted& sorted, Mr<double> y, Mr<double> i) {
    y = sorted.values;
    i = sorted.positions;
    return x_M;
}

// dim counts from 0, hence the - 1 after nsingleton() in the callers. An empty array gives empty
// results.
Sorted sorted_along(const M<double>& array, int dim, bool with_positions) {
    if (array.size() == 0) return {};
    return unwinding_refusals_or(Sorted{x_M, x_M}, [&] {
        const M<double> x = as_full(array);
        const Shape shape = shape_of(x);
        Sorted sorted = {make_array(shape, x.isc()), make_array(with_positions ? shape : Shape(0, 0))};
        sorted.values.setstr(array.isstr());

        const Lines lines(shape, dim);
        Ordering order(lines.length);
        for (int line = 0; line < lines.count(); ++line) {
            const int first = lines.start(line), stride = lines.stride;
            order_by_elements(order, x, 1, sorting_keys, [&](int item, int) { return first + item * stride; });
            for (int k = 0; k < lines.length; ++k) {
                store_value(sorted.values, first + k * stride, stored_value(x, first + order[k].index * stride));
                if (with_positions) sorted.positions.pr[first + k * stride] = order[k].index + 1;
            }
        }
        return sorted;
    });
}

// key_columns must have as many rows as x, because a key's place is computed from x.rows().
Sorted sorted_rows(const M<double>& x, const M<double>& key_columns) {
    if (x.size() == 0) return {x, {}};
    return unwinding_refusals_or(Sorted{x_M, x_M}, [&] {
        const M<double> keys = as_full(key_columns);
        Ordering order(x.rows());
        order_by_elements(order, keys, keys.cols(), sorting_keys,
                          [&](int row, int col) { return col * x.rows() + row; });
        M<double> positions(0, x.rows(), 1);
        for (int k = 0; k < x.rows(); ++k) positions.pr[k] = order[k].index + 1;
        return Sorted{x(positions, c_p), positions};
    });
}

// The listed columns of x. The list holds column numbers even when it is a mask.
M<double> listed_columns(const M<double>& x, M<double> list) {
    if (x.size() == 0 || list.size() == 0) return {};
    list.getfull();
    // With the flag left on, a list 1 1 would pick columns as a mask; without it, the list names
    // column 1 twice.
    list.setlogical(0);
    return x(c_p, list);
}

}  // namespace

M<double> sort(const M<double>& x) { return sorted_along(x, x.nsingleton() - 1, false).values; }
// The strings become rows of one character matrix, so the result is a matrix and not a cell array.
M<double> sort(const M<M<double>>& c) { return sortrows(mchar(c)); }

M<double> sort(const M<double>& x, const M<double>& dim) {
    const std::optional<int> d = validate_dim("sort", x, dim);
    return d ? sorted_along(x, *d, false).values : x_M;
}

M<double> sort(M<double> x, i_o_t, Mr<double> y, Mr<double> i) {
    return give(sorted_along(x, x.nsingleton() - 1, is_wanted(i)), y, i);
}

M<double> sort(const M<double>& x, const M<double>& dim, i_o_t, Mr<double> y, Mr<double> i) {
    const std::optional<int> d = validate_dim("sort", x, dim);
    return give(d ? sorted_along(x, *d, is_wanted(i)) : Sorted(), y, i);
}

// Works down the columns even when x is a row: 3 1 2 comes back unchanged, with positions 1 1 1.
// Positions are made whether or not i is wanted.
M<double> l_5362(M<double> x, i_o_t, Mr<double> y, Mr<double> i) { return give(sorted_along(x, 0, true), y, i); }

M<double> sortrows(const M<double>& x) { return sorted_rows(x, x).values; }
M<double> sortrows(const M<double>& x, i_o_t, Mr<double> y, Mr<double> i) { return give(sorted_rows(x, x), y, i); }

M<double> sortrows(const M<double>& x, const M<double>& key_columns) {
    return unwinding_refusals([&] { return sorted_rows(x, listed_columns(x, key_columns)).values; });
}

M<double> sortrows(const M<double>& x, const M<double>& key_columns, i_o_t, Mr<double> y, Mr<double> i) {
    return unwinding_refusals_to([&] { return give(sorted_rows(x, listed_columns(x, key_columns)), y, i); }, y, i);
}

}  // namespace arraxis
