// The non-zero elements of an array.

#include <algorithm>

#include "arraxis/predicates.h"
#include "arraxis/sorting.h"
#include "arraxis/sparse.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

int count_nonzeros(const M<double>& x) {
    if (!x.isc()) return x.nnz - static_cast<int>(std::ranges::count(real_parts(x), 0.0));
    int count = 0;
    for (int k = 0; k < x.nnz; ++k) count += stored_value(x, k) != 0.0;
    return count;
}

// Calls visit(n, k) for the n-th non-zero element, which is stored element k; both count from 0.
template <class Visit>
void for_each_nonzero(const M<double>& x, Visit visit) {
    for (int k = 0, n = 0; k < x.nnz; ++k) {
        if (stored_value(x, k) != 0.0) visit(n++, k);
    }
}

// The shape of a list with an item for each non-zero element.
Shape list_shape(const M<double>& x) { return Shape::along(x.rows() == 1, count_nonzeros(x)); }

// The non-zero elements, in the storage and the class of x.
M<double> nonzero_values(const M<double>& x, const Shape& list) {
    const int count = list[0] * list[1];
    M<double> values(x.isc(), x.issparse(), count, 2, (count == 0 ? Shape(0, 0) : list).dims);
    copy_class_flags(values, x);
    for_each_nonzero(x, [&](int n, int k) {
        store_value(values, n, stored_value(x, k));
        if (values.ir) values.ir[n] = n;
    });
    return values;
}

// Writes the 1-based rows and columns of the non-zero elements; further pages count as further columns.
void write_coordinates(const M<double>& x, double* rows, double* cols) {
    for_each_nonzero(x, [&](int n, int k) {
        rows[n] = stored_position(x, k) % x.rows() + 1;
        cols[n] = stored_position(x, k) / x.rows() + 1;
    });
}

}  // namespace

// Masks are unpredictable, so there is no branch: every position is written, and only a non-zero one is kept.
M<double> find(const M<double>& x) {
    return unwinding_refusals([&] {
        const M<double> positions = make_array(list_shape(x));
        for (int k = 0, n = 0; n < positions.nnz; ++k) {
            positions.pr[n] = stored_position(x, k) + 1;
            n += (x.pr[k] != 0) | (x.pi && x.pi[k] != 0);
        }
        return positions;
    });
}

M<double> find(const M<double>& x, i_o_t, Mr<double> i, Mr<double> j) {
    return unwinding_refusals_to(
        [&] {
            const Shape list = list_shape(x);
            const M<double> rows = make_array(list), cols = make_array(list);
            write_coordinates(x, rows.pr, cols.pr);
            i = rows;
            j = cols;
            return x_M;
        },
        i, j);
}

M<double> find(const M<double>& x, i_o_t, Mr<double> i, Mr<double> j, Mr<double> v) {
    return unwinding_refusals_to(
        [&] {
            const M<double> values = nonzero_values(x, list_shape(x));
            find(x, i_o, i, j);
            v = values;
            return x_M;
        },
        i, j, v);
}

M<double> nnz(M<double> x) { return count_nonzeros(x); }
M<double> nonzeros(M<double> x) {
    return unwinding_refusals([&] { return nonzero_values(x, Shape(count_nonzeros(x), 1)); });
}
M<double> nzmax(M<double> x) { return x.issparse() ? x.nnz + 1.0 : x.size(); }

M<double> sp2coo(M<double> s) {
    const int count = count_nonzeros(s), width = s.isc() ? 4 : 3;
    if (error_too_large((count + 1.0) * width)) return x_M;
    return unwinding_refusals([&] {
        M<double> table = zero_array(Shape(count + 1, width));
        write_coordinates(s, table.addr(1, 1), table.addr(1, 2));
        for_each_nonzero(s, [&](int n, int k) {
            *table.addr(n + 1, 3) = s.pr[k];
            if (s.pi) *table.addr(n + 1, 4) = s.pi[k];
        });
        *table.addr(count + 1, 1) = s.rows();
        *table.addr(count + 1, 2) = s.cols();
        return table;
    });
}

M<double> colperm(M<double> s) {
    if (error_2d(s, "colperm")) return x_M;
    return unwinding_refusals([&] {
        const M<double> counts = zero_array(Shape(1, s.cols()));
        for_each_nonzero(s, [&](int, int k) { ++counts.pr[stored_position(s, k) / s.rows()]; });
        M<double> sorted, order;
        sort(counts, i_o, sorted, order);
        return order;
    });
}

M<double> colmmd(const M<double>& s) { return colperm(s); }

}  // namespace arraxis
