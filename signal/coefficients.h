// What polynomials, their pieces and transfer functions do to their coefficients alike.
#pragma once

#include <concepts>

#include "arith/scalar/complex_value.h"
#include "arraxis/value.h"

inline namespace arraxis {

// The value at a real or complex x of the polynomial whose coefficients are coefficient(0) to coefficient(count - 1).
template <class Number, class Coefficient>
Number polynomial_value(int count, Coefficient coefficient, Number x) {
    Number value = coefficient(0);
    for (int k = 1; k < count; ++k) {
        if constexpr (std::same_as<Number, double>) {
            value = x * value + coefficient(k);
        } else {
            value = product(x, value) + coefficient(k);
        }
    }
    return value;
}

// The 0-based position of the first element of a full array that is not zero, or else its size. NaN is not zero.
int first_nonzero(const M<double>& x);

// The row of the coefficients from the first that is not zero; empty when there is none.
M<double> without_leading_zeros(const M<double>& p);

// The matrix whose eigenvalues are the roots of the full row p; empty for a constant, x_M when it is too large.
M<double> companion_matrix(const M<double>& p);

}  // namespace arraxis
