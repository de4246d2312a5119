// Sparse storage: the members that work on the list of entries, and the conversions.

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "arraxis/conversions.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

// Works on sparse matrices as parallel lists: ir holds the 0-based position of each entry, counted
// down the columns, pr and pi hold its value, and nnz is the number of entries. New lists are
// built by starting from without_entries() and calling append_entry() in order. search() relies on
// rising positions, which sort() restores, and resparse() then merges duplicates. Jc() and Ir()
// translate positions into column starts and row indices for a caller, and IrJc() translates them
// back.
inline namespace arraxis {
namespace {

constexpr const char* no_sparse_cells = "no sparse cells";

// Whether the value has a list of entries; if not, that is reported.
template <class T>
bool has_entries(const M<T>& x, const char* member) {
    if (M<T>::is_cell) {
        report(no_sparse_cells);
    } else {
        x.verify_sparse(member);
    }
    // Tested even after a report, because the error hook may return; callers must not touch ir
    // when this is false.
    return x.issparse() && x.ir;
}

// Zeros, in an array that the library's caller frees; null after "Out of memory!" when the error hook returns.
int* allocate_for_caller(std::size_t count) {
    // Asks for at least one int, because calloc may return null for zero bytes and that would be
    // taken for a lack of memory.
    void* array = std::calloc(std::max<std::size_t>(count, 1), sizeof(int));
    if (!array) report(out_of_memory);
    return static_cast<int*>(array);
}

template <class T>
int column_height(const M<T>& x) {
    // The test avoids a division by zero for a matrix without columns.
    return x.cols() == 0 ? 0 : x.size() / x.cols();
}

// A value like x with room for that many entries, and as yet none.
M<double> without_entries(const M<double>& x, int room) {
    M<double> result = make_sparse(shape_of(x), room, x.isc());
    copy_class_flags(result, x);
    result.nnz = 0;
    return result;
}

// The caller must have made enough room, as capacity is not checked, and must append in rising
// order if search() is to work on the result.
void append_entry(M<double>& x, int position, Complex value) {
    x.ir[x.nnz] = position;
    store_value(x, x.nnz++, value);
}

M<double> compacted(const M<double>& x) {
    M<double> result = without_entries(x, x.nnz);
    for (int k = 0; k < x.nnz; ++k) {
        const Complex value = stored_value(x, k);
        if (value == 0.0) continue;
        const int last = result.nnz - 1;
        // Only neighbours are merged, so equal positions must already be adjacent: positions 2, 2,
        // 5 with values 1, 3, 0 become the single entry 4 at position 2.
        if (last >= 0 && result.ir[last] == x.ir[k]) {
            store_value(result, last, stored_value(result, last) + value);
        } else {
            append_entry(result, x.ir[k], value);
        }
    }
    return result;
}

M<double> sorted_by_position(const M<double>& x) {
    std::vector<std::pair<int, int>> order(x.nnz);
    for (int k = 0; k < x.nnz; ++k) order[k] = {x.ir[k], k};
    // Sorts pairs of position and old index, so that each value can be fetched afterwards; being
    // stable, it keeps duplicates in their old order.
    std::ranges::stable_sort(order, {}, &std::pair<int, int>::first);
    M<double> result = without_entries(x, x.nnz);
    for (const auto& [position, k] : order) append_entry(result, position, stored_value(x, k));
    return result;
}

M<double> extended(const M<double>& x, int count) {
    M<double> result = without_entries(x, count);
    for (int k = 0; k < x.nnz; ++k) append_entry(result, x.ir[k], stored_value(x, k));
    while (result.nnz < count) append_entry(result, 0, 0);
    // The added entries are zeros at position 0, out of order until the caller fills them in. No
    // more are counted than the matrix has elements: a 2 by 2 extended to 6 has nnz 4.
    result.nnz = std::min(count, x.size());
    return result;
}

}  // namespace

template <class T>
void M<T>::verify_sparse(const char* what) const {
    if (!issparse()) report("%s.%s: not sparse", *this, what);
}

template <class T>
T* M<T>::spaddr() const {
    has_entries(*this, "spaddr");
    return pr;
}

template <class T>
T* M<T>::spaddi() const {
    has_entries(*this, "spaddi");
    return pi;
}

template <class T>
int* M<T>::getindex() const {
    has_entries(*this, "getindex");
    return ir;
}

// Returns the index of the entry, not its position, or -1. With ir = {1, 4, 6}, search(4) gives 1,
// while search(5) stops at the 6 and gives -1.
template <class T>
int M<T>::search(int position) const {
    if (!has_entries(*this, "search")) return -1;
    const int* found = std::lower_bound(ir, ir + nnz, position);
    return found != ir + nnz && *found == position ? static_cast<int>(found - ir) : -1;
}

template <class T>
void M<T>::unsparse(int n, double* re, double* im) const {
    if (!has_entries(*this, "unsparse")) return;
    if constexpr (!is_cell) {
        std::fill_n(re, n, 0.0);
        if (im) std::fill_n(im, n, 0.0);
        for (int k = 0; k < nnz; ++k) {
            // Positions that do not fit into the n elements of the caller's arrays are skipped.
            // With duplicates the last one wins, since values are assigned and not added.
            if (ir[k] >= n) continue;
            re[ir[k]] = pr[k];
            if (im && pi) im[ir[k]] = pi[k];
        }
    }
}

// Never shrinks the list. Pointers from spaddr(), spaddi() or getindex() must be fetched again
// afterwards, because the entries move to a new value.
template <class T>
void M<T>::extend_nnz(int n) {
    if (!has_entries(*this, "extend_nnz") || n <= nnz) return;
    if constexpr (!is_cell) *this = extended(*this, n);
}

template <class T>
void M<T>::sort() {
    if constexpr (is_cell) {
        report("sparse cell arrays not supported");
    } else if (has_entries(*this, "sort") && !std::is_sorted(ir, ir + nnz)) {
        *this = sorted_by_position(*this);
    }
}

// Call sort() first when positions may be out of order, since compacted() merges only adjacent
// duplicates.
template <class T>
void M<T>::resparse() {
    if (!has_entries(*this, "resparse")) return;
    if constexpr (!is_cell) *this = compacted(*this);
}

// The caller frees the result, which has cols() + 1 starts: column c owns the entries from
// starts[c] up to, but not including, starts[c + 1].
template <class T>
int* M<T>::Jc(col_list_limits_t& limits) const {
    verify_sparse("Jc");
    limits = {};
    int* starts = allocate_for_caller(std::size_t{1} + cols());
    if (!starts) return nullptr;
    const int height = column_height(*this);
    // A matrix that is not sparse has no ir and gives starts that are all 0.
    for (int k = 0; ir && k < nnz; ++k) {
        const int row = ir[k] % height, col = ir[k] / height;
        limits = {std::min(limits.min_row, row), std::max(limits.max_row, row), std::min(limits.min_col, col),
                  std::max(limits.max_col, col)};
        // Counting one place further on lets the running sum yield starts. With height 3 and
        // positions 1, 4, 5 in two columns, the counts 0, 1, 2 become 0, 1, 3.
        ++starts[col + 1];
    }
    std::partial_sum(starts, starts + cols() + 1, starts);
    return starts;
}

template <class T>
int* M<T>::Jc() const {
    col_list_limits_t ignored;
    return Jc(ignored);
}

template <class T>
int* M<T>::Ir() const {
    verify_sparse("Ir");
    const int entries = ir ? nnz : 0, height = column_height(*this);
    int* row_indices = allocate_for_caller(entries);
    for (int k = 0; row_indices && k < entries; ++k) row_indices[k] = ir[k] % height;
    return row_indices;
}

// Overwrites positions only: nnz and the values stay as they are, so there must already be room
// for column_starts[cols()] entries. Row 2 of column 1 at height 3 becomes position 5.
template <class T>
void M<T>::IrJc(const int* row_indices, const int* column_starts) {
    if (!has_entries(*this, "IrJc")) return;
    const int height = column_height(*this);
    for (int col = 0; col < cols(); ++col) {
        for (int k = column_starts[col]; k < column_starts[col + 1]; ++k) ir[k] = row_indices[k] + col * height;
    }
}

// The definitions are in this file, so both element types must be instantiated here for other
// files to link against.
#define INSTANTIATE_SPARSE_MEMBERS(T)                          \
    template void M<T>::verify_sparse(const char*) const;      \
    template T* M<T>::spaddr() const;                          \
    template T* M<T>::spaddi() const;                          \
    template int* M<T>::getindex() const;                      \
    template int M<T>::search(int) const;                      \
    template void M<T>::unsparse(int, double*, double*) const; \
    template void M<T>::extend_nnz(int);                       \
    template void M<T>::sort();                                \
    template void M<T>::resparse();                            \
    template int* M<T>::Jc(col_list_limits_t&) const;          \
    template int* M<T>::Jc() const;                            \
    template int* M<T>::Ir() const;                            \
    template void M<T>::IrJc(const int*, const int*)

INSTANTIATE_SPARSE_MEMBERS(double);
INSTANTIATE_SPARSE_MEMBERS(M<double>);

M<double> sparse(M<double> x) {
    if (x.issparse()) return x;
    int count = 0;
    // Counted beforehand, so that the new list has exactly the room it needs.
    for (int k = 0; k < x.nnz; ++k) count += stored_value(x, k) != 0.0;
    return unwinding_refusals([&] {
        M<double> result = without_entries(x, count);
        // without_entries() has copied the text flag, which a converted matrix does not keep; a
        // matrix that was already sparse returned above with its flag intact.
        result.setstr(0);
        for (int k = 0; k < x.nnz; ++k) {
            if (stored_value(x, k) != 0.0) append_entry(result, k, stored_value(x, k));
        }
        return result;
    });
}

M<double> full(M<double> x) {
    if (!x.issparse()) return x;
    return unwinding_refusals([&] {
        M<double> result = private_copy(x);
        result.setstr(0);
        return result;
    });
}

// Converts the full one of a mixed pair and leaves a pair of the same kind alone, so that what
// follows can expect one kind of storage.
void match_sparse(M<double>& a, M<double>& b) {
    if (a.issparse() != b.issparse()) (a.issparse() ? b : a).getsparse(0);
}

}  // namespace arraxis
