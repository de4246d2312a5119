#include "core/subscripts/deletion.h"
#include "core/pool.h"

#include "core/report.h"

inline namespace arraxis {
namespace {

// Slices to delete from an array that is seen as stride-by-extent-by-anything.
struct Slices {
    int stride;
    int extent;
    std::vector<int> positions;  // ascending and distinct

    int count() const { return static_cast<int>(positions.size()); }
};

Slices slices_of(const Positions& positions, const Shape& shape, int dim) {
    Slices slices{shape.stride(dim), shape[dim], {}};
    std::vector<int>& inside = slices.positions;
    for (int k = 0; k < positions.count(); ++k) {
        if (positions[k] >= 0 && positions[k] < slices.extent) inside.push_back(positions[k]);
    }
    if (!std::ranges::is_sorted(inside)) std::ranges::sort(inside);
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    return slices;
}

template <class T>
void copy_without(const Slices& slices, const T* elements, int count, T* out) {
    for (const T* block = elements; block != elements + count; block += slices.stride * slices.extent) {
        const T* kept = block;
        for (const int position : slices.positions) {
            out = std::copy(kept, block + position * slices.stride, out);
            kept = block + (position + 1) * slices.stride;
        }
        out = std::copy(kept, block + slices.extent * slices.stride, out);
    }
}

M<double> sparse_without(const Slices& slices, const M<double>& array, const Shape& shape) {
    SparseBuilder kept;
    for (int k = 0; k < array.nnz; ++k) {
        const auto [block, slice] = std::div(array.ir[k] / slices.stride, slices.extent);
        const auto next = std::ranges::lower_bound(slices.positions, slice);
        if (next != slices.positions.end() && *next == slice) continue;
        const int deleted_before = block * slices.count() + static_cast<int>(next - slices.positions.begin());
        kept.add(array.ir[k] - slices.stride * deleted_before, stored_value(array, k));
    }
    return kept.finish(shape, array.isc());
}

template <class T>
M<T> without(const Slices& slices, const M<T>& array, const Shape& shape) {
    if constexpr (!M<T>::is_cell) {
        if (array.issparse()) return sparse_without(slices, array, shape);
    }
    M<T> result = make_array<T>(shape, array.isc());
    copy_without(slices, array.pr, array.nnz, result.pr);
    if (array.pi) copy_without(slices, array.pi, array.nnz, result.pi);
    return result;
}

}  // namespace

template <class T>
void delete_all(M<T>& target) {
    replace_contents(target, M<T>(0, target.issparse(), 0, 2, Shape(0, 0).dims));
}

template <class T>
void delete_elements(M<T>& target, const Positions& positions, int dim) {
    if (positions.is_range()) return delete_all(target);
    const Slices slices = slices_of(positions, Shape(target.size(), 1), 0);
    if (slices.count() == 0) return;
    replace_contents(target, without(slices, target, Shape::along(dim, target.size() - slices.count())));
}

template <class T>
void delete_slices(M<T>& target, const Selection& selection, int subscripts) {
    const Shape shape = shape_of(target);
    int partial_count = 0, partial_dim = 0;
    Slices partial{};
    for (int dim = 0; dim < subscripts; ++dim) {
        if (selection[dim].is_range()) continue;
        if (selection[dim].count() == 0) return;
        Slices slices = slices_of(selection[dim], shape, dim);
        if (slices.count() == shape[dim]) continue;
        ++partial_count;
        partial_dim = dim;
        partial = std::move(slices);
    }
    if (partial_count == 0) return delete_all(target);
    if (partial_count > 1) {
        return report("While assigning empty matrix to the matrix '%s', there was more than one non-colon index",
                      target);
    }
    if (partial.count() == 0) return;
    replace_contents(target, without(partial, target, shape.with(partial_dim, partial.extent - partial.count())));
}

template <class T>
void M<T>::vwcopy0(const Mr<T>& target) {
    unwinding_refusals([&] {
        const Selection selection(subscripts_of(target), indexed_shape(*this, target.nidx));
        if (error_unwritable(target, selection)) return;
        if (target.nidx != 1) return delete_slices(*this, selection, target.nidx);
        delete_elements(*this, selection[0], vectordim() == 0 ? 1 : vectordim() - 1);
    });
}

#define INSTANTIATE_DELETION(T)                                  \
    template void delete_all(M<T>&);                             \
    template void delete_elements(M<T>&, const Positions&, int); \
    template void delete_slices(M<T>&, const Selection&, int);   \
    template void M<T>::vwcopy0(const Mr<T>&)

INSTANTIATE_DELETION(double);
INSTANTIATE_DELETION(M<double>);

}  // namespace arraxis
