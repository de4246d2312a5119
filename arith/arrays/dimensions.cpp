/*
 * Resolves dim arguments to 0-based indices, and brings the chosen dimension of an array to the
 * front and back again. An index from validate_dim() can serve as d for rotate_dims(), which is
 * called once before the work on the columns and once more, with restore set, after it.
 */
#include "arith/arrays/dimensions.h"

#include <algorithm>

#include "arith/arrays/rearrangement.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {

std::optional<int> validate_dim(const char* function, const M<double>& x, const M<double>& dim) {
    if (dim.size() == 0) {
        report(dim_empty, function);
        return {};
    }
    const int given = trunc_int_sat(first_value(dim));
    const int d = given == 0 ? x.nsingleton() : given;
    if (d >= 1 && d <= x.ndims) return d - 1;
    report(d < 1 ? dim_not_positive : "%s: dim argument may not be more then the number of dimensions", function);
    return {};
}

M<double> rotate_dims(M<double> x, int ndims, const int* dims, int d, bool restore) {
    if (d <= 0 || d >= ndims) return x;
    if (x.size() == 0) return M<double>();
    Shape natural(1, 1);
    std::copy_n(dims, ndims, natural.dims);
    Shape moved = natural;
    std::rotate(moved.dims, moved.dims + d, moved.dims + ndims);

    // Either way this transposes each page of the array, seen as having three dimensions.
    const int before = natural.stride(d), length = natural[d], after = x.size() / before / length;
    // For sizes 2, 3, 4 and d = 1 the view is 2-by-3-by-4 on the way out and 3-by-2-by-4 on the
    // way back. Swapping its first two dimensions turns each into the other.
    const Shape pages = restore ? Shape(length, before, after) : Shape(before, length, after);
    return unwinding_refusals([&] {
        M<double> result = rearranged(reshaped(as_full(x), pages), {{1, 0, 2, 3}});
        result.setstr(0);
        result.setlogical(0);
        return reshaped(result, restore ? natural : moved);
    });
}

Shape reverse_dims(const Shape& shape, int ndims) {
    Shape reversed = shape;
    std::reverse(reversed.dims, reversed.dims + ndims);
    return reversed;
}

}  // namespace arraxis
