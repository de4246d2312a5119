// The matrix product.
#pragma once

#include "arraxis/operators.h"
#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The matrix product, which is sparse when an operand is; with a scalar or empty operand, the elementwise product.
M<double> mtimes(const M<double>& a, const M<double>& b);
inline M<double> operator*(const M<double>& a, const M<double>& b) {
    return on_real_numbers(
        a, b, [](double x, double y) { return x * y; }, mtimes);
}

// The Kronecker product: each element of a times the whole of b.
M<double> kron(const M<double>& a, const M<double>& b);

}  // namespace arraxis
#pragma GCC visibility pop
