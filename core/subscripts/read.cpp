// Reading through subscripts in parentheses.

#include "core/subscripts/read.h"

#include "arraxis/predicates.h"
#include "core/pool.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

// The shape of matrix(subscript): a vector keeps its orientation, anything else takes the subscript's shape.
Shape shape_from_matrix(const Shape& matrix, const M<double>& subscript, int count) {
    const Shape row(1, count), column(count, 1);
    if (subscript.islogical()) return matrix[0] == 1 || (matrix[1] != 1 && subscript.rows() == 1) ? row : column;
    if (matrix.count() <= 1 || (subscript.rows() != 1 && subscript.cols() != 1)) return shape_of(subscript);
    return matrix[1] == 1 ? column : matrix[0] == 1 ? row : shape_of(subscript);
}

template <class T>
Shape result_shape(const Mr<T>& reference, const Selection& selection) {
    if (reference.nidx > 1) return selection.counts();
    const M<T>& array = *reference.base;
    const M<double>& subscript = *reference.idx[0];
    const int count = selection[0].count();
    if (has_matrix_rules(reference)) return shape_from_matrix(shape_of(array), subscript, count);
    if (isvector(subscript))
        return Shape::along((isvector(array) ? array.nsingleton() : subscript.nsingleton()) - 1, count);
    return !subscript.islogical() && count == subscript.size() ? shape_of(subscript) : Shape(count, 1);
}

template <class T>
void report_position(const Mr<T>& reference, int dim, int position) {
    const M<T>& array = *reference.base;
    const IndexedExtent extent = indexed_extent(array, reference.nidx, dim);
    if (!has_matrix_rules(reference)) return report_outside(position, extent, reference.idx[dim]->name, array);
    if (reference.nidx == 1) {
        return report("%s(%s) : Index out of matrix. Index value was %s however the indexed matrix has %s elements.",
                      array, *reference.idx[0], position + 1L, extent.size);
    }
    report(dim == 0 ? "%s(%s,%s): row index out of matrix. Index was %s but indexed matrix has %s rows."
                    : "%s(%s,%s): col index out of matrix. Index was %s but indexed matrix has %s columns.",
           array, *reference.idx[0], *reference.idx[1], position + 1L, extent.size);
}

// Reports each position outside the array, in the order in which reading meets them, and puts the first in its place.
template <class T>
void replace_bad_positions(const Mr<T>& reference, Selection& selection, const Shape& sizes) {
    const auto test = [&](int dim, int k) {
        const int position = selection[dim][k];
        if (position < 0 || position >= sizes[dim]) report_position(reference, dim, position);
    };
    for (int dim = reference.nidx - 1; dim >= 0; --dim) test(dim, 0);
    for (int dim = 0; dim < reference.nidx; ++dim) {
        if (selection[dim].all_below(sizes[dim])) continue;
        for (int k = 1; k < selection[dim].count(); ++k) test(dim, k);
        selection[dim].replace_outside(sizes[dim]);
    }
}

template <class T>
void gather(const T* elements, const Shape& sizes, const Selection& selection, T* out) {
    selection.for_each_column(sizes, [&](int start) {
        selection[0].gather(elements + start, out);
        out += selection[0].count();
    });
}

void collect_by_search(const M<double>& array, const Positions& positions, SparseBuilder& found) {
    for (int k = 0; k < positions.count(); ++k) {
        if (const int entry = array.search(positions[k]); entry >= 0) found.add(k, stored_value(array, entry));
    }
}

void collect_by_entries(const M<double>& array, const Selection& selection, SparseBuilder& found) {
    const Shape sizes = shape_of(array), counts = selection.counts();
    const auto occurrences = occurrences_in(selection);
    const auto [first, last] = selection.linear_bounds(sizes);
    const std::span<int> positions = stored_positions(array);
    for (int entry = std::ranges::lower_bound(positions, first) - positions.begin();
         entry < array.nnz && positions[entry] <= last; ++entry) {
        const Subscripts sub = lin_to_sub4(positions[entry], sizes);
        Subscripts first_ranks{};
        Shape repeats(1, 1);
        for (int dim = 0; dim < max_dims && repeats.count() > 0; ++dim) {
            const auto [begin, end] = occurrences[dim].ranks_of(sub[dim]);
            first_ranks[dim] = begin;
            repeats[dim] = end - begin;
        }
        for (int k = 0; k < repeats.count(); ++k) {
            Subscripts counters = lin_to_sub4(k, repeats);
            for (int dim = 0; dim < max_dims; ++dim) {
                counters[dim] = occurrences[dim].counter(first_ranks[dim] + counters[dim]);
            }
            found.add(sub_to_lin4(counters, counts), stored_value(array, entry));
        }
    }
}

// The elements at positions that lie inside the array; an empty array gives zeros.
template <class T>
M<T> selected_elements(const Mr<T>& reference, const Selection& selection, const Shape& shape) {
    const M<T>& array = *reference.base;
    const bool has_elements = array.size() > 0 && shape.count() > 0;
    if constexpr (!M<T>::is_cell) {
        if (array.issparse()) {
            SparseBuilder found;
            if (has_elements && reference.nidx == 1) collect_by_search(array, selection[0], found);
            if (has_elements && reference.nidx > 1) collect_by_entries(array, selection, found);
            return found.finish(shape, array.isc());
        }
        if (!has_elements) return zero_array(shape, array.isc());
    }
    M<T> result = make_array<T>(shape, array.isc());
    const Shape sizes = indexed_shape(array, reference.nidx);
    if (has_elements) gather(array.pr, sizes, selection, result.pr);
    if (has_elements && array.pi) gather(array.pi, sizes, selection, result.pi);
    return result;
}

}  // namespace

template <class T>
M<T> read_elements(const Mr<T>& reference) {
    return unwinding_refusals([&]() -> M<T> {
        const M<T>& array = *reference.base;
        const auto colon = [](const M<double>* subscript) { return is_colon(*subscript); };
        if (std::ranges::all_of(subscripts_of(reference), colon)) {
            if (reference.nidx == 1) return reshaped(array, Shape(array.size(), 1));
            if (reference.nidx == 0 || reference.nidx >= array.ndims) return unnamed(array);
        }
        if (reference.nidx == 1 && array.issamename(x_Mp) && has_matrix_rules(reference)) return M<T>(T(1.0));

        for (const M<double>* subscript : subscripts_of(reference))
            error_sparse_subscript(*subscript, subscript->name, array);
        const Shape sizes = indexed_shape(array, reference.nidx);
        Selection selection(subscripts_of(reference), sizes);
        const Shape shape = result_shape(reference, selection);
        if (error_too_large(shape.count())) return M<T>();
        if (shape.count() > 0) replace_bad_positions(reference, selection, sizes);
        M<T> result = selected_elements(reference, selection, shape);
        copy_class_flags(result, array);
        return result;
    });
}

template <class T>
M<T>::M(const Mr<T>& elements)
    : M([&] {
          const M<T>& array = *elements.base;
          if (const int col = WholeColumn<T>::column(elements); col >= 0) {
              return unwinding_refusals([&] { return WholeColumn<T>::of(array, col); });
          }
          const int position = single_position(elements);
          return position >= 0 ? array.stored_element(position) : read_elements(elements);
      }()) {}

template <class T>
M<T> M<T>::read_tested(const Sr<T>& element) {
    return read_elements<T>(element);
}

template M<double> read_elements(const Mr<double>&);
template M<M<double>> read_elements(const Mr<M<double>>&);
template M<double>::M(const Mr<double>&);
template M<M<double>>::M(const Mr<M<double>>&);
template M<double> M<double>::read_tested(const Sr<double>&);
template M<M<double>> M<M<double>>::read_tested(const Sr<M<double>>&);

}  // namespace arraxis
