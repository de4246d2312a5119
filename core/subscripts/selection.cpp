#include "core/subscripts/selection.h"

#include "core/report.h"

inline namespace arraxis {
namespace {

// NaN selects nothing.
bool selects(double mask_element) { return mask_element < 0 || mask_element > 0; }

int selected_count(const M<double>& subscript) {
    return subscript.islogical() ? static_cast<int>(std::ranges::count_if(real_parts(subscript), selects))
                                 : subscript.nnz;
}

Positions positions_along(std::span<const M<double>* const> subscripts, const Shape& extents, int dim) {
    return dim < std::ssize(subscripts) ? Positions(subscripts[dim], extents[dim]) : Positions(nullptr, 1);
}

}  // namespace

Positions::Positions(const M<double>* subscript, int extent)
    : is_range_(!subscript || is_colon(*subscript)),
      count_(is_range_ ? extent : selected_count(*subscript)),
      list_(is_range_ ? 0 : count_) {
    if (is_range_) {
        largest_ = extent - 1;
        return;
    }
    if (subscript->islogical()) {
        for (int k = 0, found = 0; found < count_; ++k) {
            list_[found] = stored_position(*subscript, k);
            found += selects(subscript->pr[k]);
        }
    } else {
        std::ranges::transform(real_parts(*subscript), list_.begin(), Sr<double>::position_of);
    }
    find_bounds();
}

void Positions::find_bounds() {
    if (count_ == 0) return;
    int smallest = INT_MAX, largest = INT_MIN;
    for (const int position : list_) {
        smallest = std::min(smallest, position);
        largest = std::max(largest, position);
    }
    smallest_ = smallest;
    largest_ = largest;
}

void Positions::replace_outside(int size) {
    if (all_below(size)) return;
    std::ranges::replace_if(
        list_, [size](int position) { return position < 0 || position >= size; }, 0);
    find_bounds();
}

Selection::Selection(std::span<const M<double>* const> subscripts, const Shape& extents)
    : along_{positions_along(subscripts, extents, 0), positions_along(subscripts, extents, 1),
             positions_along(subscripts, extents, 2), positions_along(subscripts, extents, 3)} {}

std::pair<int, int> Selection::linear_bounds(const Shape& shape) const {
    Subscripts first, last;
    for (int dim = 0; dim < max_dims; ++dim) {
        first[dim] = along_[dim].smallest();
        last[dim] = along_[dim].largest();
    }
    return {sub_to_lin4(first, shape), sub_to_lin4(last, shape)};
}

Occurrences::Occurrences(const Positions& positions) : count_(positions.count()) {
    if (positions.is_range()) return;
    sorted_.resize(count_);
    for (int k = 0; k < count_; ++k) sorted_[k] = {positions[k], k};
    if (!std::ranges::is_sorted(sorted_)) std::ranges::sort(sorted_);
}

std::pair<int, int> Occurrences::ranks_of(int position) const {
    if (sorted_.empty()) return {position, position + (position < count_)};
    const auto [first, last] = std::ranges::equal_range(sorted_, position, {}, &std::pair<int, int>::first);
    return {first - sorted_.begin(), last - sorted_.begin()};
}

std::array<Occurrences, max_dims> occurrences_in(const Selection& selection) {
    return {Occurrences(selection[0]), Occurrences(selection[1]), Occurrences(selection[2]), Occurrences(selection[3])};
}

bool error_sparse_subscript(const M<double>& subscript, const char* subscript_name, const MObject& array) {
    if (subscript.islogical() || subscript.nnz == subscript.size()) return false;
    report("Sparse index %s out of matrix %s. Index value was 0.", subscript_name, array);
    return true;
}

void report_outside(int position, IndexedExtent extent, const char* subscript_name, const MObject& array) {
    constexpr const char* not_positive = "index %s out of matrix %s. Index value was %s which is not positive.";
    constexpr const char* past_the_end[] = {
        "Index %s out of matrix %s. Index value was %s however the indexed matrix has %s elements in this dimension.",
        "Index %s out of vector %s. Index value was %s however the indexed vector has only %s elements.",
        "Index %s out of matrix %s. Index value was %s however the indexed matrix has only %s elements."};
    report(position < 0 ? not_positive : past_the_end[extent.kind], subscript_name, array, position + 1L, extent.size);
}

}  // namespace arraxis
