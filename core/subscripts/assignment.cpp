// Assignment through subscripts in parentheses, and the growth that it causes.

#include <cmath>

#include "core/pool.h"
#include "core/report.h"
#include "core/subscripts/deletion.h"
#include "core/subscripts/sparse_assignment.h"
#include "core/text.h"

inline namespace arraxis {
namespace {

// Whether the elements of an array that grows to the new shape all keep their linear positions.
bool grows_at_end(const Shape& old_shape, const Shape& shape) {
    int last = max_dims - 1;
    while (last > 0 && old_shape[last] == 1) --last;
    return old_shape.count() == 0 || std::equal(shape.dims, shape.dims + last, old_shape.dims);
}

// Fills a larger array with the old elements, each at its subscripts, and with zeros.
template <class T>
void copy_into_larger(const T* old_elements, const Shape& old_shape, T* elements, const Shape& shape) {
    const int old_count = old_elements ? static_cast<int>(old_shape.count()) : 0;
    const int run = grows_at_end(old_shape, shape) ? old_count : old_shape[0];
    int filled = 0;
    const auto fill_up_to = [&](int position) {
        if constexpr (!M<T>::is_cell) std::fill(elements + filled, elements + position, 0.0);
    };
    for (int start = 0; start < old_count; start += run) {
        const int position = sub_to_lin4(lin_to_sub4(start, old_shape), shape);
        fill_up_to(position);
        std::copy_n(old_elements + start, run, elements + position);
        filled = position + run;
    }
    fill_up_to(static_cast<int>(shape.count()));
}

// Gives a full target storage of its own, of a shape that is nowhere smaller than its own, and complex if asked.
template <class T>
void make_writable(M<T>& target, const Shape& shape, bool complex) {
    const Shape old_shape = shape_of(target);
    const int old_count = target.nnz, count = static_cast<int>(shape.count());
    const bool at_end = grows_at_end(old_shape, shape);
    if (at_end && count <= target.capacity && !target.dirty() && (target.pi || !complex)) {
        if (count == old_count) return;
        if constexpr (!M<T>::is_cell) {
            std::fill(target.pr + old_count, target.pr + count, 0.0);
            if (target.pi) std::fill(target.pi + old_count, target.pi + count, 0.0);
        }
        target.nnz = count;
        target.ndims = shape.ndims();
        std::copy_n(shape.dims, max_dims, target.dims);
        return;
    }
    // Room in proportion to the size makes appending in a loop take linear time.
    const int room = at_end && count > old_count ? trunc_int_sat(1.5 * old_count) : 0;
    M<T> larger = M<T>::with_room(complex || target.pi, max_dims, shape.dims, room);
    copy_into_larger(target.pr, old_shape, larger.pr, shape);
    if (larger.pi) copy_into_larger(target.pi, old_shape, larger.pi, shape);
    replace_contents(target, larger);
}

// Writes one part of the source, real or imaginary; a null part is zero.
template <class T>
void scatter(const T* in, int count, const Selection& selection, T* elements, const Shape& sizes) {
    selection.for_each_column(sizes, [&](int start) {
        if (!in || count == 1) return selection[0].fill(in ? *in : T(), elements + start);
        selection[0].scatter(in, elements + start);
        in += selection[0].count();
    });
}

// Grows a full target to the shape and gives the selected elements those of a full source, or its only one.
template <class T>
void assign_full(M<T>& target, const Shape& shape, const Selection& selection, int subscripts, const M<T>& source) {
    make_writable(target, shape, source.isc());
    const Shape sizes = indexed_shape(target, subscripts);
    scatter(source.pr, source.nnz, selection, target.pr, sizes);
    if (target.pi) scatter(source.pi, source.nnz, selection, target.pi, sizes);
}

// The size that a subscript asks of a matrix. Unlike its positions, this is rounded.
double size_needed(const M<double>& subscript, const Positions& positions) {
    if (positions.is_range() || subscript.islogical()) return positions.largest() + 1.0;
    return std::round(std::ranges::max(real_parts(subscript)));
}

// Whether a subscript has a number that rounds to less than 1, or NaN.
bool is_non_positive(const M<double>& subscript) {
    return !subscript.islogical() && !std::ranges::all_of(real_parts(subscript), [](double x) { return x >= 0.5; });
}

// a(:) = source, for a full matrix.
template <class T>
void assign_all(M<T>& target, const M<T>& source) {
    if (source.nnz == 0) return delete_all(target);
    if (source.nnz == target.nnz) return replace_contents(target, reshaped(source, shape_of(target)));
    if (source.nnz != 1) return report("%s(:)=%s: size(%s) different than size(%s)", target, source, source, target);
    if (target.nnz == 0) return;
    if (!source.pi) target.pi = nullptr;
    const M<double>* const whole[] = {nullptr};
    assign_full(target, shape_of(target), Selection(whole, Shape(target.nnz, 1)), 1, source);
}

// What the colons of matrix(rows, cols) = source stand for: the source's sizes where that fits, else the target's.
template <class T>
Shape colon_extents(const M<T>& target, const M<T>& source, const M<double>& rows, const M<double>& cols) {
    if (source.nnz == 0 || (source.nnz == 1 && target.nnz > 0)) return shape_of(target);
    if (source.nnz == 1 || is_colon(rows) == is_colon(cols)) return shape_of(source);
    const double stated = Positions(&rows, source.rows()).count() * 1.0 * Positions(&cols, source.cols()).count();
    return shape_of(stated == source.nnz || target.nnz == 0 ? source : target);
}

// The shape that holds the array and the selection, or the empty one after reporting that there is none.
template <class T>
Shape shape_to_hold(const M<T>& array, const Selection& selection, int subscripts) {
    Shape shape = subscripts == 1 && array.size() == 0 ? Shape(1, 1) : shape_of(array);
    for (int k = 0; k < subscripts; ++k) {
        if (selection[k].largest() < indexed_shape(array, subscripts)[k]) continue;
        if (error_too_large(selection[k].largest() + 1.0)) return {0, 0};
        shape[subscripts == 1 ? array.vectordim() - 1 : k] = selection[k].largest() + 1;
    }
    return error_too_large(shape.count()) ? Shape(0, 0) : shape;
}

}  // namespace

template <class T>
void M<T>::vwcopy(const M& given, Subscript positions) {
    unwinding_refusals([&] {
        if (!is_full_matrix(*this) || !is_full_matrix(given) || !is_full_matrix(positions)) {
            return vwcopyn(Mr<T>(*this, positions), given);
        }
        const M source = given;  // which may be the target itself
        if (is_colon(positions)) return assign_all(*this, source);
        if (positions.nnz == 0) return;
        if (is_non_positive(positions)) {
            return report("%s(%s): index is non-positive", *this, operand_name(unnamed(positions)));
        }
        const M<double>* const subscripts[] = {&positions};
        const Selection selection(subscripts, Shape(nnz, 1));
        if (source.nnz == 0) return delete_elements(*this, selection[0], cols() == 1 ? 0 : 1);

        const bool is_mask = positions.islogical();
        const double needed = is_mask ? positions.nnz : size_needed(positions, selection[0]);
        if (error_too_large(needed)) return;
        if (needed > nnz) {
            const int dim = rows() > 1 ? 0 : 1;
            if (dim == 0 && cols() > 1) reshape(nnz, 1);
            make_writable(*this, Shape::along(dim, static_cast<int>(needed)), source.isc());
        }
        if (source.nnz == 1 || source.nnz == selection[0].count()) {
            assign_full(*this, shape_of(*this), selection, 1, source);
        } else if (is_mask) {
            report("%s(%s)=%s: a logical assignment ; source size != number of non zeros in index", *this, "?", source);
        } else {
            report("%s(%s)=%s: size(%s) different than size(%s)", *this, "?", source, source, "?");
        }
    });
}

template <class T>
void M<T>::vwcopy(const M& given, Subscript row_positions, Subscript col_positions) {
    unwinding_refusals([&] {
        const Mr<T> target(*this, row_positions, col_positions);
        if (!has_matrix_rules(target) || !is_full_matrix(given)) return vwcopyn(target, given);
        const M source = given;  // which may be the target itself
        const Selection selection(subscripts_of(target), colon_extents(*this, source, row_positions, col_positions));
        if (source.nnz == 0) return delete_slices(*this, selection, 2);
        if (selection.counts().count() == 0) return;

        const auto refuse = [&](const char* reason) { report("%s(%s,%s)=%s: %s", *this, "?", "?", source, reason); };
        if (source.nnz != 1 && source.nnz != selection.counts().count()) {
            return refuse("size(row index)*size(col index) is different than size(source)");
        }
        if (is_non_positive(row_positions)) return refuse("row index is non-positive");
        if (is_non_positive(col_positions)) return refuse("col index is non-positive");
        const double new_rows = std::max<double>(rows(), size_needed(row_positions, selection[0]));
        const double new_cols = std::max<double>(cols(), size_needed(col_positions, selection[1]));
        if (error_too_large(new_rows * new_cols)) return;
        assign_full(*this, Shape(static_cast<int>(new_rows), static_cast<int>(new_cols)), selection, 2, source);
    });
}

template <class T>
void M<T>::vwcopyn(const Mr<T>& target, M source) {
    if (target.nidx == 0) return void(*this = source);
    if (source.size() == 0) return vwcopy0(target);
    unwinding_refusals([&] {
        const bool takes_source_sizes = size() == 0 && target.nidx > 1;
        const Selection selection(subscripts_of(target),
                                  indexed_shape(takes_source_sizes ? source : *this, target.nidx));
        const double count = selection.counts().count();
        if (count != 0 && source.size() != 1 && source.size() != count) {
            return report(
                "In indexed assignment to the matrix %s, the index size was %s but right hand side has %s elements",
                *this, formatted("%.0f", count), source.size());
        }
        if (error_unwritable(target, selection) || count == 0 || error_too_large(count)) return;
        const Shape shape = shape_to_hold(*this, selection, target.nidx);
        if (shape.count() == 0) return;
        if constexpr (!is_cell) {
            if (issparse()) return assign_sparse(*this, shape, selection, target.nidx == 1, source);
        }
        source.getfull();
        assign_full(*this, shape, selection, target.nidx, source);
    });
}

template <class T>
void M<T>::vwcopyn(const Sr<T>& target, M source) {
    Mr<T>{target} = source;
}

template <class T>
void Mr<T>::operator=(const M<T>& source) {
    M<T>& target = *this->base;
    if (this->nidx == 0) {
        // l_M is shared by all callers, and stays empty.
        if (!target.issamename(l_Mp)) target = source;
        return;
    }
    const auto in_place = [&] {
        const auto sub = single_subscripts(*this);
        return Sr<T>::write_element_in_place(target, this->nidx, sub.data(), *source.pr, source.pi);
    };
    if (Sr<T>::is_single_element_for(source, target) && in_place()) {
        return;
    } else if (this->nidx == 1) {
        target.vwcopy(source, *this->idx[0]);
    } else if (this->nidx == 2) {
        target.vwcopy(source, *this->idx[0], *this->idx[1]);
    } else {
        target.vwcopyn(*this, source);
    }
}

#define INSTANTIATE_ASSIGNMENT(T)                                                \
    template void M<T>::vwcopy(const M<T>&, const M<double>&);                   \
    template void M<T>::vwcopy(const M<T>&, const M<double>&, const M<double>&); \
    template void M<T>::vwcopyn(const Mr<T>&, M<T>);                             \
    template void M<T>::vwcopyn(const Sr<T>&, M<T>);                             \
    template class Mr<T>

INSTANTIATE_ASSIGNMENT(double);
INSTANTIATE_ASSIGNMENT(M<double>);

}  // namespace arraxis
