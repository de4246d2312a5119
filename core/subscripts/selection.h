// The positions that subscripts select: what reading, assignment and deletion share.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "arraxis/constants.h"
#include "core/arrays.h"
#include "core/scratch.h"

inline namespace arraxis {

inline bool is_colon(const M<double>& subscript) { return subscript.issamename(c_pp); }

// The 0-based positions that one subscript selects, in its order. They are a copy, so that the subscript may be the
// very array that is assigned to, and are not yet tested against any size.
class Positions {
public:
    // A colon, like a null subscript, selects the first `extent` positions.
    Positions(const M<double>* subscript, int extent);

    bool is_range() const { return is_range_; }
    int count() const { return count_; }
    int operator[](int k) const { return is_range_ ? k : list_[k]; }

    // These two are 0 and -1 when nothing is selected.
    int smallest() const { return smallest_; }
    int largest() const { return largest_; }

    bool all_below(int size) const { return smallest_ >= 0 && largest_ < size; }

    // Puts 0 in place of every position that is negative or not below the size.
    void replace_outside(int size);

    // Copies the selected elements of a column to consecutive places, and the reverse.
    template <class T>
    void gather(const T* column, T* out) const {
        if (is_range_) return void(std::copy_n(column, count_, out));
        for (const int position : list_) *out++ = column[position];
    }
    template <class T>
    void scatter(const T* in, T* column) const {
        if (is_range_) return void(std::copy_n(in, count_, column));
        for (const int position : list_) column[position] = *in++;
    }
    template <class T>
    void fill(const T& value, T* column) const {
        if (is_range_) return void(std::fill_n(column, count_, value));
        for (const int position : list_) column[position] = value;
    }

private:
    void find_bounds();

    bool is_range_;
    int count_;
    scratch_buffer_t<int> list_;
    int smallest_ = 0;
    int largest_ = -1;
};

// The positions of up to four subscripts; those that are not given select position 0.
class Selection {
public:
    // The extents are what each colon stands for.
    Selection(std::span<const M<double>* const> subscripts, const Shape& extents);

    Positions& operator[](int dim) { return along_[dim]; }
    const Positions& operator[](int dim) const { return along_[dim]; }
    Shape counts() const { return {along_[0].count(), along_[1].count(), along_[2].count(), along_[3].count()}; }

    // The positions at which the four counters stand.
    Subscripts at(const Subscripts& counters) const {
        return {along_[0][counters[0]], along_[1][counters[1]], along_[2][counters[2]], along_[3][counters[3]]};
    }

    // Calls visit with the linear position at which each selected column of an array of that shape starts.
    template <class Visit>
    void for_each_column(const Shape& shape, Visit visit) const {
        for (int volume = 0; volume < along_[3].count(); ++volume) {
            for (int page = 0; page < along_[2].count(); ++page) {
                for (int col = 0; col < along_[1].count(); ++col) {
                    visit(sub_to_lin4({0, along_[1][col], along_[2][page], along_[3][volume]}, shape));
                }
            }
        }
    }

    // The smallest and the largest selected linear position in an array of that shape.
    std::pair<int, int> linear_bounds(const Shape& shape) const;

private:
    Positions along_[max_dims];
};

// The inverse of Positions, with which the work on a sparse array follows its entries rather than the subscripts.
class Occurrences {
public:
    explicit Occurrences(const Positions& positions);

    // The half-open range of the ranks whose counters select the position; the counters ascend with the ranks.
    std::pair<int, int> ranks_of(int position) const;
    int counter(int rank) const { return sorted_.empty() ? rank : sorted_[rank].second; }

private:
    int count_;
    std::vector<std::pair<int, int>> sorted_;  // position and counter; empty for a range
};

std::array<Occurrences, max_dims> occurrences_in(const Selection& selection);

template <class T>
std::span<const M<double>* const> subscripts_of(const subscripted_t<T>& reference) {
    return {reference.idx, static_cast<std::size_t>(reference.nidx)};
}

// The shape that the subscripts index: a single subscript sees the array as one column.
template <class T>
Shape indexed_shape(const M<T>& array, int subscripts) {
    return subscripts == 1 ? Shape(array.size(), 1) : shape_of(array);
}

inline bool is_full_matrix(const auto& x) { return x.ndims == 2 && !x.issparse(); }

// Full matrices with one or two such subscripts have rules and messages of their own.
template <class T>
bool has_matrix_rules(const subscripted_t<T>& reference) {
    const auto plain = [](const M<double>* subscript) { return is_full_matrix(*subscript); };
    return reference.nidx <= 2 && is_full_matrix(*reference.base) &&
           std::ranges::all_of(subscripts_of(reference), plain);
}

// The 0-based position that subscript dim names, when it is a single number within its extent; else -1.
template <class T>
int single_subscript(const subscripted_t<T>& reference, int dim) {
    const M<T>& array = *reference.base;
    const M<double>& subscript = *reference.idx[dim];
    if (subscript.nnz != 1 || (subscript.flags & (sparse_bit | logical_bit))) return -1;
    const int size = reference.nidx == 1 ? array.nnz : array.dims[dim];
    return *subscript.pr >= 1 && *subscript.pr <= size ? static_cast<int>(*subscript.pr) - 1 : -1;
}

// The 0-based subscripts of one element inside the array, when every subscript is a single number that names a
// position within its extent; else -1 in the place of each that does not.
template <class T>
std::array<int, max_dims> single_subscripts(const subscripted_t<T>& reference) {
    std::array<int, max_dims> sub{-1, -1, -1, -1};
    for (int dim = 0; dim < reference.nidx; ++dim) sub[dim] = single_subscript(reference, dim);
    return sub;
}

// The linear position when every subscript is a single number and the element lies inside a full array, else -1.
template <class T>
int single_position(const subscripted_t<T>& reference) {
    return Sr<T>::element_position(*reference.base, reference.nidx, single_subscripts(reference).data());
}

// Gives the target new contents; it keeps its name and stays text or a mask.
template <class T>
void replace_contents(M<T>& target, M<T> contents) {
    copy_class_flags(contents, target);
    target = contents;
}

// Reports a sparse subscript that has zeros, which is no mask, and gives whether there was one.
bool error_sparse_subscript(const M<double>& subscript, const char* subscript_name, const MObject& array);

// What a position outside an array is reported against, where the rules for matrices do not hold.
struct IndexedExtent {
    enum Kind { dimension, vector, matrix } kind;
    int size;
};

template <class T>
IndexedExtent indexed_extent(const M<T>& array, int subscripts, int dim) {
    if (subscripts > 1) return {IndexedExtent::dimension, shape_of(array)[dim]};
    return {array.vectordim() != 0 ? IndexedExtent::vector : IndexedExtent::matrix, array.size()};
}

void report_outside(int position, IndexedExtent extent, const char* subscript_name, const MObject& array);

// Reports the first subscript that an assignment or a deletion cannot serve, and gives whether there was one. They
// serve positions past the end, unless a single subscript indexes something other than a vector.
template <class T>
bool error_unwritable(const Mr<T>& reference, const Selection& selection) {
    const M<T>& array = *reference.base;
    for (int dim = reference.nidx - 1; dim >= 0; --dim) {
        if (error_sparse_subscript(*reference.idx[dim], nullptr, array)) return true;
        const Positions& positions = selection[dim];
        const IndexedExtent extent = indexed_extent(array, reference.nidx, dim);
        const bool beyond = extent.kind == IndexedExtent::matrix && positions.largest() >= extent.size;
        if (positions.smallest() >= 0 && !beyond) continue;
        report_outside(positions.smallest() < 0 ? positions.smallest() : positions.largest(), extent, nullptr, array);
        return true;
    }
    return false;
}

}  // namespace arraxis
