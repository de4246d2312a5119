// The elementwise operators and their names. Operands have the same sizes, or one of them is a scalar.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// a + b.
M<double> operator+(const M<double>& a, const M<double>& b);
M<double> plus(const M<double>& a, const M<double>& b);
M<double> dot_add(const M<double>& a, const M<double>& b);

// a - b.
M<double> operator-(const M<double>& a, const M<double>& b);
M<double> minus(const M<double>& a, const M<double>& b);
M<double> dot_sub(const M<double>& a, const M<double>& b);

// a .* b.
M<double> times(const M<double>& a, const M<double>& b);
M<double> dot_mul(const M<double>& a, const M<double>& b);

// a ./ b.
M<double> rdivide(const M<double>& a, const M<double>& b);
M<double> dot_div(const M<double>& a, const M<double>& b);

// a .\ b, which is b ./ a.
M<double> ldivide(const M<double>& a, const M<double>& b);
M<double> dot_invdiv(const M<double>& a, const M<double>& b);

// a .^ b; complex only when some element has an imaginary part.
M<double> power(const M<double>& a, const M<double>& b);
M<double> dot_pow(const M<double>& a, const M<double>& b);
M<double> realpow(const M<double>& a, const M<double>& b);

// -x.
M<double> operator-(const M<double>& x);
M<double> uminus(const M<double>& x);

// +x, which is x itself.
M<double> operator+(const M<double>& x);
M<double> uplus(const M<double>& x);

// The order of the real parts, as a mask.
M<double> operator<(const M<double>& a, const M<double>& b);
M<double> operator>(const M<double>& a, const M<double>& b);
M<double> operator<=(const M<double>& a, const M<double>& b);
M<double> operator>=(const M<double>& a, const M<double>& b);
M<double> lt(const M<double>& a, const M<double>& b);
M<double> gt(const M<double>& a, const M<double>& b);
M<double> le(const M<double>& a, const M<double>& b);
M<double> ge(const M<double>& a, const M<double>& b);

// a == b and a ~= b, as a mask; with an empty operand, a plain 1 or 0 for the operands as wholes.
M<double> operator==(const M<double>& a, const M<double>& b);
M<double> operator!=(const M<double>& a, const M<double>& b);
M<double> eq(const M<double>& a, const M<double>& b);
M<double> ne(const M<double>& a, const M<double>& b);

// a & b, as a mask. Both operands are evaluated; here and below NaN is true.
M<double> operator&&(const M<double>& a, const M<double>& b);
M<double> mand(const M<double>& a, const M<double>& b);

// a | b, as a mask.
M<double> operator||(const M<double>& a, const M<double>& b);
M<double> mor(const M<double>& a, const M<double>& b);

// Whether exactly one of a and b is true, as a mask.
M<double> mxor(const M<double>& a, const M<double>& b);

// ~x, as a mask.
M<double> operator!(const M<double>& x);
M<double> mnot(const M<double>& x);

}  // namespace arraxis
#pragma GCC visibility pop
