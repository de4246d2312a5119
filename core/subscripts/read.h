// Reading through subscripts in parentheses: the general path, and the step that stands in front of it.
#pragma once

#include "core/subscripts/selection.h"

inline namespace arraxis {

// What a(i, j ...) gives, for any subscripts and any array.
template <class T>
M<T> read_elements(const Mr<T>& reference);

// a(:, j) of a full matrix, with a single number j inside it: its column, copied without a selection. It gives what
// reading in general gives, an unnamed column of the matrix's class.
template <class T>
class WholeColumn {
public:
    // The 0-based column that the step reads, or -1 where it does not serve.
    static int column(const Mr<T>& reference) {
        const M<T>& array = *reference.base;
        const bool serves = reference.nidx == 2 && is_colon(*reference.idx[0]) && array.ndims == 2 && !array.issparse();
        return serves ? single_subscript(reference, 1) : -1;
    }

    static M<T> of(const M<T>& array, int col) {
        const int height = array.rows(), start = col * height;
        M<T> column = make_array<T>({height, 1}, array.isc());
        std::copy_n(array.pr + start, height, column.pr);
        if (array.pi) std::copy_n(array.pi + start, height, column.pi);
        copy_class_flags(column, array);
        return column;
    }
};

}  // namespace arraxis
