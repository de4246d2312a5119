// Giving elements other sizes, and tiling.

#include <algorithm>

#include "arith/arrays/arguments.h"
#include "arith/arrays/rearrangement.h"
#include "arraxis/manipulation.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

// Gives numeric and cell arrays new sizes, drops dimensions of length 1, and repeats arrays as
// tiles. The reshape overloads turn a size vector or separate sizes into a Shape. The repmat
// overloads lead to tiled(), which bounds the size of the result before allocating it and then
// lets a recursive copy fill it, one dimension per level.
inline namespace arraxis {
namespace {

template <class T>
M<T> reshaped_by_vector(const M<T>& x, const M<double>& dims) {
    if (dims.length() > max_dims) return fail(too_many_dimensions);
    Shape shape(1, 1);
    // Dimensions that the vector does not mention keep the 1 they started with.
    for (int dim = 0; dim < dims.length(); ++dim) shape[dim] = trunc_int_sat(element_at(dims, dim).real());
    return reshaped(x, shape);
}

// An empty size is refused as a wrong one is, and leaves x as it is.
template <class T, class... Sizes>
M<T> reshaped_by_sizes(const M<T>& x, const Sizes&... sizes) {
    if ((... || (sizes.size() == 0))) {
        report(wrong_size);
        return unnamed(x);
    }
    return reshaped(x, Shape(round_int(first_value(sizes))...));
}

// Tiles the block of the source that spans the dimensions up to dim, and returns the end of what it wrote.
template <class T>
T* tile_block(const T* from, T* to, const Shape& source, const Shape& counts, int dim) {
    // Each level writes one complete block, already tiled in the lower dimensions, then repeats it
    // from the result, not from the source. A column 1 2 with counts 2 and 3 becomes 1 2 1 2 at
    // dimension 0, and dimension 1 copies those four elements twice more. Counts of zero do not
    // get here, because the result is then empty and copied_from() returns before copying.
    T* end = dim == 0 ? std::copy_n(from, source[0], to) : to;
    for (int k = 0; dim > 0 && k < source[dim]; ++k) {
        end = tile_block(from + k * source.stride(dim), end, source, counts, dim - 1);
    }
    const std::ptrdiff_t length = end - to;
    // For a single element, a fill replaces a copy call per repetition.
    if (length == 1) return std::fill_n(end, counts[dim] - 1, *to);
    for (int k = 1; k < counts[dim]; ++k) end = std::copy_n(to, length, end);
    return end;
}

template <class T>
M<T> tiled(const M<T>& x, const M<double>& count_vector) {
    Shape counts(1, 1);
    // Counted in floating point, so that a huge request can be refused before the int products of
    // the shape are formed.
    double elements = x.size();
    for (int dim = 0; dim < std::min(count_vector.size(), max_dims); ++dim) {
        const double count = rounded_size(element_at(count_vector, dim).real());
        counts[dim] = trunc_int_sat(count);
        // Zero is handled apart because 0 times infinity would be NaN.
        elements = elements == 0 || count == 0 ? 0 : elements * count;
    }
    // Nothing is repeated, so x is returned before the conversions below touch its storage.
    if (counts == Shape(1, 1)) return x;
    if (error_too_large(elements)) return x_M;

    return unwinding_refusals([&] {
        M<T> source = x;
        source.getfull();
        source.getreal();
        Shape shape(0, 0);
        // A result without elements stays 0 by 0 whatever the counts: a 0 by 3 array tiled 2 by 2
        // does not become 0 by 6.
        for (int dim = 0; elements > 0 && dim < max_dims; ++dim) shape[dim] = x.dims[dim] * counts[dim];
        return copied_from(source, shape,
                           [&](const T* from, T* to) { tile_block(from, to, shape_of(x), counts, max_dims - 1); });
    });
}

template <class T>
M<T> tiled(const M<T>& x, const M<double>& m, const M<double>& n) {
    // Joining the counts sends repmat(x, 2, 3) down the same path as repmat(x, [2 3]).
    const M<double> counts = horzcat(m, n);
    if (failed(counts)) return x_M;
    return tiled(x, counts);
}

}  // namespace

M<double> reshape(const M<double>& x, const M<double>& dims) { return reshaped_by_vector(x, dims); }
M<double> reshape(const M<double>& x, const M<double>& m, const M<double>& n) { return reshaped_by_sizes(x, m, n); }
M<double> reshape(const M<double>& x, const M<double>& m, const M<double>& n, const M<double>& p) {
    return reshaped_by_sizes(x, m, n, p);
}
M<double> reshape(const M<double>& x, const M<double>& m, const M<double>& n, const M<double>& p, const M<double>& q) {
    return reshaped_by_sizes(x, m, n, p, q);
}

M<M<double>> reshape(const M<M<double>>& x, const M<double>& dims) { return reshaped_by_vector(x, dims); }
M<M<double>> reshape(const M<M<double>>& x, const M<double>& m, const M<double>& n) {
    return reshaped_by_sizes(x, m, n);
}
M<M<double>> reshape(const M<M<double>>& x, const M<double>& m, const M<double>& n, const M<double>& p) {
    return reshaped_by_sizes(x, m, n, p);
}
M<M<double>> reshape(const M<M<double>>& x, const M<double>& m, const M<double>& n, const M<double>& p,
                     const M<double>& q) {
    return reshaped_by_sizes(x, m, n, p, q);
}

M<double> squeeze(M<double> x) {
    // Without this, a 1 by 5 row would turn into a column.
    if (x.ndims <= 2) return x;
    Shape shape(1, 1);
    // Moves the other lengths to the front, with 1 left behind them: 2 by 1 by 3 becomes 2 by 3,
    // and 1 by 1 by 5 becomes 5 by 1.
    std::ranges::remove_copy(x.dims, shape.dims, 1);
    return reshaped(x, shape);
}

M<double> repmat(const M<double>& x, const M<double>& counts) { return tiled(x, counts); }
M<double> repmat(const M<double>& x, const M<double>& m, const M<double>& n) { return tiled(x, m, n); }
M<M<double>> repmat(const M<M<double>>& x, const M<double>& counts) { return tiled(x, counts); }
M<M<double>> repmat(const M<M<double>>& x, const M<double>& m, const M<double>& n) { return tiled(x, m, n); }

}  // namespace arraxis
