// The sizes of an array, and positions within it.
#pragma once

#include <array>

#include "arraxis/value.h"

inline namespace arraxis {

inline constexpr int max_dims = 4;

// Four sizes; those of unused dimensions are 1. Dimensions count from 0 here.
struct Shape {
    constexpr Shape(int rows, int cols, int pages = 1, int volumes = 1) : dims{rows, cols, pages, volumes} {}

    // Up to four sizes, with 0 for a negative one and 1 for those not given.
    static Shape from_sizes(int count, const int* sizes) {
        Shape shape(1, 1);
        for (int dim = 0; dim < count; ++dim) shape[dim] = sizes[dim] < 0 ? 0 : sizes[dim];
        return shape;
    }

    // A vector that lies along the dimension.
    static Shape along(int dim, int length) { return Shape(1, 1).with(dim, length); }

    Shape with(int dim, int size) const {
        Shape changed = *this;
        changed[dim] = size;
        return changed;
    }

    int& operator[](int dim) { return dims[dim]; }
    int operator[](int dim) const { return dims[dim]; }
    bool operator==(const Shape&) const = default;

    int ndims() const { return dims[3] != 1 ? 4 : dims[2] != 1 ? 3 : 2; }

    // The number of elements, as a double so that it cannot overflow.
    double count() const { return 1.0 * dims[0] * dims[1] * dims[2] * dims[3]; }

    // The distance between neighbours along the dimension, in an array that exists.
    int stride(int dim) const { return dim == 0 ? 1 : stride(dim - 1) * dims[dim - 1]; }

    int dims[max_dims];
};

template <class T>
Shape shape_of(const M<T>& x) {
    return x.ndims > 2 ? Shape(x.dims[0], x.dims[1], x.dims[2], x.dims[3]) : Shape(x.dims[0], x.dims[1]);
}

// Four 0-based subscripts.
using Subscripts = std::array<int, max_dims>;

inline int sub_to_lin4(const Subscripts& sub, const Shape& shape) {
    return sub[0] + shape[0] * (sub[1] + shape[1] * (sub[2] + shape[2] * sub[3]));
}

// The subscripts of a 0-based linear position in a shape that has elements.
inline Subscripts lin_to_sub4(int position, const Shape& shape) {
    Subscripts sub{};
    for (int dim = 0; dim < max_dims - 1 && position != 0; ++dim) {
        sub[dim] = position % shape[dim];
        position /= shape[dim];
    }
    sub[max_dims - 1] = position;
    return sub;
}

}  // namespace arraxis
