// Moving elements without computing with them: what transposing, permuting, mirroring and turning have in common.
#pragma once

#include <array>

#include "core/arrays.h"

inline namespace arraxis {

// For each dimension of a result: the 0-based dimension of the source that it is, and whether that runs backwards.
struct Axes {
    std::array<int, max_dims> source = {0, 1, 2, 3};
    std::array<bool, max_dims> backwards = {};
};

// The elements of x laid out along these axes, in new storage of the same kind and class. An empty x stays as it is.
template <class T>
M<T> rearranged(const M<T>& x, const Axes& axes);

// A full array of the class of the full array x, which copy(from, to) fills: first its real parts from those of x, then
// its imaginary parts if x has any.
template <class T, class Copy>
M<T> copied_from(const M<T>& x, const Shape& shape, Copy copy) {
    M<T> result = make_array<T>(shape, x.isc());
    copy_class_flags(result, x);
    if (result.size() == 0) return result;
    copy(x.pr, result.pr);
    if (x.pi) copy(x.pi, result.pi);
    return result;
}

}  // namespace arraxis
