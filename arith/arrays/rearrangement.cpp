/*
 * Copies an array into new storage with its dimensions permuted or reversed. rearranged() derives
 * the shape of the result and then picks one of two paths. A sparse array has the new position of
 * each entry computed and sorted; a full one has each dimension described by a Walk, and the walks
 * are reordered so that the two inner loops run as a matrix copy, in tiles when the source is not
 * contiguous.
 */
#include "arith/arrays/rearrangement.h"

#include <algorithm>
#include <cstdlib>

#include "arith/arrays/ordering.h"
#include "core/pool.h"

inline namespace arraxis {
namespace {

// A matrix is transposed in tiles of the result, so that what is read stays in the cache until it is used up.
constexpr int tile_rows = 64, tile_cols = 128;

// One dimension of a copy: its length, and the distances between neighbours in the source and in the result.
struct Walk {
    int length;
    // Negative for a dimension that runs backwards. Both steps count elements, not bytes.
    std::ptrdiff_t from_step;
    std::ptrdiff_t to_step;
};

// The target is written without looking at down.to_step, so `down` must be contiguous in the
// result or have length 1.
template <class T>
void copy_columns(const T* from, T* to, const Walk& down, const Walk& across) {
    for (int col = 0; col < across.length; ++col) {
        const T* source = from + col * across.from_step;
        T* target = to + col * across.to_step;
        if (down.from_step == 1) {
            std::copy_n(source, down.length, target);
        } else {
            for (int row = 0; row < down.length; ++row) target[row] = source[row * down.from_step];
        }
    }
}

// The part of a walk that lies in the tile which starts at this step.
Walk within_tile(Walk walk, std::ptrdiff_t start, int tile_side) {
    // The last tile is cut short: a length of 150 in tiles of 64 gives 64, 64 and 22.
    walk.length = static_cast<int>(std::min<std::ptrdiff_t>(tile_side, walk.length - start));
    return walk;
}

template <class T>
void copy_matrix(const T* from, T* to, const Walk& down, const Walk& across) {
    // Columns that are contiguous in the source, in either direction, are already read in cache
    // order, so tiles would gain nothing.
    if (std::abs(down.from_step) == 1) return copy_columns(from, to, down, across);
    for (std::ptrdiff_t col = 0; col < across.length; col += tile_cols) {
        for (std::ptrdiff_t row = 0; row < down.length; row += tile_rows) {
            copy_columns(from + col * across.from_step + row * down.from_step, to + col * across.to_step + row,
                         within_tile(down, row, tile_rows), within_tile(across, col, tile_cols));
        }
    }
}

// The innermost walk is the one along which the result is contiguous, the next the one along which the source is.
std::array<Walk, max_dims> in_loop_order(std::array<Walk, max_dims> walks) {
    const auto is_long = [](const Walk& walk) { return walk.length > 1; };
    const auto is_contiguous = [&](const Walk& walk) { return is_long(walk) && std::abs(walk.from_step) == 1; };
    // Only dimensions of length 1 precede the first long one, so its step in the result is 1, as
    // copy_columns needs. Swapping is harmless because each walk carries its own steps.
    if (const auto first = std::ranges::find_if(walks, is_long); first != walks.end()) std::swap(walks[0], *first);
    // Searching past the first keeps a walk that is contiguous on both sides innermost. When a 2
    // by 3 by 4 source is permuted to 3 by 4 by 2, the source steps are 2, 6 and 1, so the third
    // walk becomes the second.
    const auto second = std::find_if(walks.begin() + 1, walks.end(), is_contiguous);
    if (second != walks.end()) std::swap(walks[1], *second);
    return walks;
}

template <class T>
M<T> rearranged_full(const M<T>& x, const Axes& axes, const Shape& shape) {
    std::array<Walk, max_dims> walks;
    int first = 0;
    for (int dim = 0; dim < max_dims; ++dim) {
        const int stride = shape_of(x).stride(axes.source[dim]);
        walks[dim] = {shape[dim], axes.backwards[dim] ? -stride : stride, shape.stride(dim)};
        // A backwards dimension starts at its far end. A row of 5 that is mirrored starts at
        // offset 4 and steps by -1, reading 4, 3, 2, 1, 0.
        if (axes.backwards[dim]) first += (shape[dim] - 1) * stride;
    }
    walks = in_loop_order(walks);
    return copied_from(x, shape, [&](const T* from, T* to) {
        const auto& [down, across, pages, volumes] = walks;
        for (int volume = 0; volume < volumes.length; ++volume) {
            for (int page = 0; page < pages.length; ++page) {
                copy_matrix(from + first + page * pages.from_step + volume * volumes.from_step,
                            to + page * pages.to_step + volume * volumes.to_step, down, across);
            }
        }
    });
}

M<double> rearranged_sparse(const M<double>& x, const Axes& axes, const Shape& shape) {
    const auto new_position = [&](int entry) {
        const Subscripts before = lin_to_sub4(x.ir[entry], shape_of(x));
        Subscripts after;
        for (int dim = 0; dim < max_dims; ++dim) {
            const int subscript = before[axes.source[dim]];
            // In a backwards dimension of length 5, 0-based subscript 1 becomes 5 - 1 - 1 = 3.
            after[dim] = axes.backwards[dim] ? shape[dim] - 1 - subscript : subscript;
        }
        return sub_to_lin4(after, shape);
    };
    Ordering order(x.nnz);
    order.sort(new_position);
    M<double> result = make_sparse(shape, x.nnz, x.isc());
    copy_class_flags(result, x);
    for (int k = 0; k < result.nnz; ++k) {
        // There was a single sort key, the new position itself, so it is read back here instead of
        // being computed again.
        result.ir[k] = static_cast<int>(order[k].key);
        store_value(result, k, stored_value(x, order[k].index));
    }
    return result;
}

}  // namespace

template <class T>
M<T> rearranged(const M<T>& x, const Axes& axes) {
    // Beyond this point every dimension has at least one element, so the far end of a backwards
    // one exists.
    if (x.size() == 0) return x;
    return unwinding_refusals([&]() -> M<T> {
        Shape shape(1, 1);
        for (int dim = 0; dim < max_dims; ++dim) shape[dim] = x.dims[axes.source[dim]];
        // The sparse path takes only numeric arrays, so it must not even be compiled for cells.
        if constexpr (!M<T>::is_cell) {
            if (x.issparse()) return rearranged_sparse(x, axes, shape);
        }
        return rearranged_full(x, axes, shape);
    });
}

// The template is defined in this source file alone, so these two instantiations are what other
// files can link to.
template M<double> rearranged(const M<double>&, const Axes&);
template M<M<double>> rearranged(const M<M<double>>&, const Axes&);

}  // namespace arraxis
