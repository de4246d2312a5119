// The values of bracket and brace lists.

#include <algorithm>

#include "arraxis/manipulation.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

// Builds the value of a bracket or brace list from pointers to its items, in which a row break is
// an item of its own. all_rows() cuts the list into rows for the other functions. For brackets,
// kind_of() looks at the items first: lists with sparse items or items with pages are joined two
// at a time, and other lists are measured in one pass and copied in a second. For braces,
// cell_from() gives each item its own cell.
inline namespace arraxis {
namespace {

template <class T>
using Items = std::span<const M<T>* const>;

// Calls visit with the items between the row breaks, until it returns false; returns whether it never did.
template <class T, class Visit>
bool all_rows(const item_list_t<M<T>>& list, Visit visit) {
    const auto is_row_break = [](const M<T>* item) { return item->issamename(semip); };
    // n breaks give n + 1 rows, and some may be empty: a, b; c gives {a, b} and {c}, and a list
    // without items gives one empty row.
    for (auto start = list.begin();;) {
        const auto end = std::find_if(start, list.end(), is_row_break);
        if (!visit(Items<T>(start, end))) return false;
        if (end == list.end()) return true;
        start = end + 1;
    }
}

// What the items, empty ones included, make of the result.
struct Kind {
    bool complex = false;
    bool sparse = false;
    bool text = false;
    bool logical = false;
    bool has_pages = false;
};

template <class T>
Kind kind_of(const Mb<T>& list) {
    Kind kind;
    bool first = true;
    for (const M<T>* item : list) {
        if (item->issamename(semip)) continue;
        kind.complex |= item->isc();
        kind.sparse |= item->issparse();
        kind.text |= item->isstr();
        // Stays true only while every item so far is logical; first lets the first item set it,
        // and a list without items leaves it false.
        kind.logical = item->islogical() && (first || kind.logical);
        kind.has_pages |= item->ndims > 2;
        first = false;
    }
    return kind;
}

// The first item with elements sets the height, so empty items never clash with their neighbours;
// a row of empty items has height 0.
template <class T>
int height_of(Items<T> row) {
    const auto filled = std::ranges::find_if(row, [](const M<T>* item) { return item->nnz > 0; });
    return filled == row.end() ? 0 : (*filled)->rows();
}

// Copies a matrix into the result, with its first element at the given 0-based row and column.
template <class T>
void place(const M<T>& item, M<T>& result, int top, int left) {
    // Goes column by column, because a column of the result can be longer than one of the item.
    for (int col = 1; col <= item.cols(); ++col) {
        std::copy_n(item.addr(1, col), item.rows(), result.addr(top + 1, left + col));
        if (item.pi) std::copy_n(item.addi(1, col), item.rows(), result.addi(top + 1, left + col));
    }
}

// Full matrices are joined in one allocation. A narrow row is padded with zeros.
template <class T>
M<T> join_matrices(const Mb<T>& list, bool complex) {
    // Doubles, so that neither the sums nor rows * cols can overflow an int before
    // error_too_large() gets the product.
    double rows = 0, cols = 0, elements = 0;
    const bool heights_agree = all_rows(list, [&](Items<T> row) {
        const int height = height_of(row);
        double width = 0;
        for (const M<T>* item : row) {
            if (item->nnz > 0 && item->rows() != height) return false;
            width += item->cols();
        }
        rows += height;
        cols = std::max(cols, width);
        elements += height * width;
        return true;
    });
    if (!heights_agree) report(rows_differ);
    if (!heights_agree || error_too_large(rows * cols)) return M<T>();

    M<T> result(complex, static_cast<int>(rows), static_cast<int>(cols));
    if constexpr (!M<T>::is_cell) {
        // For [1 2 3; 4 5], elements is 5 but rows * cols is 6, so the real parts are cleared and
        // the last place stays 0.
        if (elements < rows * cols) std::ranges::fill(real_parts(result), 0.0);
        // Needed even without padding, because place() copies no imaginary parts from a real item.
        std::ranges::fill(imag_parts(result), 0.0);
    }
    int top = 0;
    all_rows(list, [&](Items<T> row) {
        int left = 0;
        for (const M<T>* item : row) {
            place(*item, result, top, left);
            left += item->cols();
        }
        top += height_of(row);
        return true;
    });
    return result;
}

// Adds a part to what has been joined so far; false when the join has reported an error.
template <class T, class Join>
bool append(M<T>& joined, const M<T>& part, Join join) {
    if (part.size() == 0) return true;
    // The first part with elements is taken as it is, so join gets no empty operand and an empty
    // outcome can stand for failure.
    joined = joined.size() == 0 ? part : join(joined, part);
    return joined.size() > 0;
}

template <class T>
M<T> join_pairwise(const Mb<T>& list, bool sparse) {
    const auto beside = [](const M<T>& a, const M<T>& b) { return horzcat(a, b); };
    const auto below = [](const M<T>& a, const M<T>& b) { return vertcat(a, b); };
    M<T> result;
    const bool joined = all_rows(list, [&](Items<T> items) {
        M<T> row;
        for (const M<T>* item : items) {
            if (!append(row, *item, beside)) return false;
        }
        return append(result, row, below);
    });
    if (!joined) return M<T>();
    // append() skips empty items, so when the only sparse item is empty the result is still full
    // here.
    if (sparse) result.getsparse(0);
    return result;
}

template <class T>
M<T> concatenation(const Mb<T>& list) {
    const Kind kind = kind_of(list);
    M<T> result = kind.sparse || kind.has_pages ? join_pairwise(list, kind.sparse) : join_matrices(list, kind.complex);
    result.setstr(kind.text);
    result.setlogical(kind.logical);
    return result;
}

// The constructor from Mc is instantiated for M<double> as well, and needs this overload to
// compile.
M<double> cell_from(const Mc<double>&) { fatal_error("M(Mc) should not be called"); }

M<M<double>> cell_from(const Mc<M<double>>& list) {
    // Empty rows are not counted, and a short row leaves empty cells at its end: {1, 2; 3} gives 2
    // by 2 with (2,2) empty.
    int rows = 0, cols = 0;
    all_rows(list, [&](Items<double> row) {
        rows += !row.empty();
        cols = std::max(cols, static_cast<int>(row.size()));
        return true;
    });
    M<M<double>> result(0, rows, cols);
    int filled_rows = 0;
    all_rows(list, [&](Items<double> row) {
        filled_rows += !row.empty();
        for (int col = 0; const M<double>* item : row) *result.addr(filled_rows, ++col) = *item;
        return true;
    });
    return result;
}

}  // namespace

template <class Item>
void item_list_t<Item>::grow() {
    const auto longer = static_cast<const Item**>(chunk_alloc_or_exit(2 * sizeof(const Item*) * capacity));
    std::copy_n(items, capacity, longer);
    // The inline array did not come from the pool and must not be freed; release() computes its
    // size from capacity, so it has to run before the doubling.
    if (items != items_inline) release();
    items = longer;
    capacity *= 2;
}

template <class Item>
void item_list_t<Item>::release() {
    chunk_free(items, sizeof(const Item*) * capacity);
}

// Within unwinding_refusals() a refused block abandons the whole construction, instead of leaving
// an empty x_M among the parts being joined.
template <class T>
M<T>::M(const Mb<T>& list) : M(unwinding_refusals([&] { return concatenation(list); })) {}

template <class T>
M<T>::M(const Mc<T>& list) : M(unwinding_refusals([&] { return cell_from(list); })) {}

template class item_list_t<M<double>>;
template class item_list_t<M<M<double>>>;
template M<double>::M(const Mb<double>&);
template M<double>::M(const Mc<double>&);
template M<M<double>>::M(const Mb<M<double>>&);
template M<M<double>>::M(const Mc<M<double>>&);

}  // namespace arraxis
