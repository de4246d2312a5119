#include "core/subscripts/sparse_assignment.h"

#include "core/rounding.h"

inline namespace arraxis {
namespace {

// The selected elements of an array of a given shape.
class Region {
public:
    Region(const Selection& selection, const Shape& shape)
        : selection_(selection),
          shape_(shape),
          occurrences_(occurrences_in(selection)),
          bounds_(selection.linear_bounds(shape)) {}

    bool contains(int position) const {
        if (position < bounds_.first || position > bounds_.second) return false;
        const Subscripts sub = lin_to_sub4(position, shape_);
        for (int dim = 0; dim < max_dims; ++dim) {
            const auto [begin, end] = occurrences_[dim].ranks_of(sub[dim]);
            if (begin == end) return false;
        }
        return true;
    }

    // The non-zero elements of the source, at the positions that they are assigned to.
    M<double> place(const M<double>& source) const {
        SparseBuilder placed;
        if (source.size() > 1) {
            for (int k = 0; k < source.nnz; ++k) add(placed, stored_position(source, k), stored_value(source, k));
        } else if (const Complex value = element_at(source, 0); value != 0.0) {
            for (int k = 0; k < selection_.counts().count(); ++k) add(placed, k, value);
        }
        return placed.finish(shape_, source.isc());
    }

private:
    // Of several assignments to one element only the last counts.
    void add(SparseBuilder& placed, int index, Complex value) const {
        if (value == 0.0) return;
        const Subscripts counters = lin_to_sub4(index, selection_.counts()), sub = selection_.at(counters);
        for (int dim = 0; dim < max_dims; ++dim) {
            const Occurrences& along = occurrences_[dim];
            if (along.counter(along.ranks_of(sub[dim]).second - 1) != counters[dim]) return;
        }
        placed.add(sub_to_lin4(sub, shape_), value);
    }

    const Selection& selection_;
    Shape shape_;
    std::array<Occurrences, max_dims> occurrences_;
    std::pair<int, int> bounds_;
};

// Gives one element a value where that takes no new storage and leaves no zero to drop.
bool write_in_place(M<double>& target, int position, Complex value) {
    if (value == 0.0 || target.dirty()) return false;
    const int entry = std::ranges::lower_bound(stored_positions(target), position) - stored_positions(target).begin();
    if (entry == target.nnz || target.ir[entry] != position) {
        if (target.nnz == target.capacity || std::ranges::count(real_parts(target), 0.0) > 0) return false;
        const auto make_gap = [&](auto* list) { std::shift_right(list + entry, list + target.nnz + 1, 1); };
        make_gap(target.ir);
        make_gap(target.pr);
        if (target.pi) make_gap(target.pi);
        target.ir[entry] = position;
        ++target.nnz;
    }
    store_value(target, entry, value);
    return true;
}

}  // namespace

void assign_sparse(M<double>& target, const Shape& shape, const Selection& selection, bool linear,
                   const M<double>& source) {
    const Shape old_shape = shape_of(target), indexed = linear ? Shape(static_cast<int>(shape.count()), 1) : shape;
    const bool complex = target.isc() || source.isc();
    const bool one_element = selection.counts().count() == 1 && shape == old_shape && complex == target.isc();
    if (one_element && write_in_place(target, selection.linear_bounds(indexed).first, element_at(source, 0))) {
        return;
    }

    const Region region(selection, indexed);
    const M<double> assigned = region.place(source);
    // One element is often followed by more, which then find room.
    const double room = (one_element ? 1.5 : 1.0) * target.nnz + assigned.nnz;
    M<double> merged = make_sparse(shape, trunc_int_sat(room), complex);
    merged.nnz = 0;
    const auto append = [&](int position, Complex value) {
        merged.ir[merged.nnz] = position;
        store_value(merged, merged.nnz++, value);
    };
    const bool entries_move = !linear && shape != old_shape;
    int next = 0;
    for (int k = 0; k < target.nnz; ++k) {
        const int position = entries_move ? sub_to_lin4(lin_to_sub4(target.ir[k], old_shape), shape) : target.ir[k];
        for (; next < assigned.nnz && assigned.ir[next] < position; ++next) {
            append(assigned.ir[next], stored_value(assigned, next));
        }
        if (stored_value(target, k) != 0.0 && !region.contains(position)) append(position, stored_value(target, k));
    }
    for (; next < assigned.nnz; ++next) append(assigned.ir[next], stored_value(assigned, next));
    replace_contents(target, merged);
}

}  // namespace arraxis
