// Complex convolutions, put together from real ones.
#pragma once

#include "arraxis/value.h"
#include "core/arrays.h"

inline namespace arraxis {

// The value of this shape of an operation that is linear in each of two full operands. add(sign, u, v, y) must add
// sign times the operation on the real arrays u and v to y.
template <class Add>
M<double> bilinear_result(const M<double>& u, const M<double>& v, const Shape& shape, Add add) {
    const M<double> y = zero_array(shape, u.isc() || v.isc());
    add(1, u.pr, v.pr, y.pr);
    if (u.isc()) add(1, u.pi, v.pr, y.pi);
    if (v.isc()) add(1, u.pr, v.pi, y.pi);
    if (u.isc() && v.isc()) add(-1, u.pi, v.pi, y.pr);
    return y;
}

}  // namespace arraxis
