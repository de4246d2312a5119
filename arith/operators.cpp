// The elementwise operators and their names.
#include "arraxis/operators.h"

#include "arith/engine/elements.h"
#include "arith/engine/engine.h"
#include "arith/engine/numbers.h"

inline namespace arraxis {
namespace {

// The operators whose every pair of real numbers has a real result, each with its element function; two real 1-by-1
// operands skip the engine's frame, and anything else goes to the engine.
M<double> add(const M<double>& a, const M<double>& b) { return numbers_first<element::add>(Op::plus, a, b); }
M<double> subtract(const M<double>& a, const M<double>& b) { return numbers_first<element::subtract>(Op::minus, a, b); }
M<double> multiply(const M<double>& a, const M<double>& b) { return numbers_first<element::multiply>(Op::times, a, b); }
M<double> divide(const M<double>& a, const M<double>& b) { return numbers_first<element::divide>(Op::rdivide, a, b); }
M<double> divide_into(const M<double>& a, const M<double>& b) {
    return numbers_first<element::divide_into>(Op::ldivide, a, b);
}
M<double> less(const M<double>& a, const M<double>& b) { return numbers_first<element::less>(Op::lt, a, b); }
M<double> greater(const M<double>& a, const M<double>& b) { return numbers_first<element::greater>(Op::gt, a, b); }
M<double> at_most(const M<double>& a, const M<double>& b) { return numbers_first<element::at_most>(Op::le, a, b); }
M<double> at_least(const M<double>& a, const M<double>& b) { return numbers_first<element::at_least>(Op::ge, a, b); }
M<double> equal(const M<double>& a, const M<double>& b) { return numbers_first<element::equal>(Op::eq, a, b); }
M<double> unequal(const M<double>& a, const M<double>& b) { return numbers_first<element::unequal>(Op::ne, a, b); }

}  // namespace

M<double> operator+(const M<double>& a, const M<double>& b) { return add(a, b); }
M<double> plus(const M<double>& a, const M<double>& b) { return add(a, b); }
M<double> dot_add(const M<double>& a, const M<double>& b) { return add(a, b); }
M<double> operator-(const M<double>& a, const M<double>& b) { return subtract(a, b); }
M<double> minus(const M<double>& a, const M<double>& b) { return subtract(a, b); }
M<double> dot_sub(const M<double>& a, const M<double>& b) { return subtract(a, b); }
M<double> times(const M<double>& a, const M<double>& b) { return multiply(a, b); }
M<double> dot_mul(const M<double>& a, const M<double>& b) { return multiply(a, b); }
M<double> rdivide(const M<double>& a, const M<double>& b) { return divide(a, b); }
M<double> dot_div(const M<double>& a, const M<double>& b) { return divide(a, b); }
M<double> ldivide(const M<double>& a, const M<double>& b) { return divide_into(a, b); }
M<double> dot_invdiv(const M<double>& a, const M<double>& b) { return divide_into(a, b); }
M<double> power(const M<double>& a, const M<double>& b) { return op_core(Op::power, a, b); }
M<double> dot_pow(const M<double>& a, const M<double>& b) { return op_core(Op::power, a, b); }
M<double> realpow(const M<double>& a, const M<double>& b) { return op_core(Op::power, a, b); }

M<double> operator-(const M<double>& x) { return op_core(Op::uminus, x); }
M<double> uminus(const M<double>& x) { return op_core(Op::uminus, x); }
M<double> operator+(const M<double>& x) { return x; }
M<double> uplus(const M<double>& x) { return x; }

M<double> operator<(const M<double>& a, const M<double>& b) { return less(a, b); }
M<double> lt(const M<double>& a, const M<double>& b) { return less(a, b); }
M<double> operator>(const M<double>& a, const M<double>& b) { return greater(a, b); }
M<double> gt(const M<double>& a, const M<double>& b) { return greater(a, b); }
M<double> operator<=(const M<double>& a, const M<double>& b) { return at_most(a, b); }
M<double> le(const M<double>& a, const M<double>& b) { return at_most(a, b); }
M<double> operator>=(const M<double>& a, const M<double>& b) { return at_least(a, b); }
M<double> ge(const M<double>& a, const M<double>& b) { return at_least(a, b); }
M<double> operator==(const M<double>& a, const M<double>& b) { return equal(a, b); }
M<double> eq(const M<double>& a, const M<double>& b) { return equal(a, b); }
M<double> operator!=(const M<double>& a, const M<double>& b) { return unequal(a, b); }
M<double> ne(const M<double>& a, const M<double>& b) { return unequal(a, b); }

M<double> operator&&(const M<double>& a, const M<double>& b) { return op_core(Op::mand, a, b); }
M<double> mand(const M<double>& a, const M<double>& b) { return op_core(Op::mand, a, b); }
M<double> operator||(const M<double>& a, const M<double>& b) { return op_core(Op::mor, a, b); }
M<double> mor(const M<double>& a, const M<double>& b) { return op_core(Op::mor, a, b); }
M<double> mxor(const M<double>& a, const M<double>& b) { return op_core(Op::mxor, a, b); }
M<double> operator!(const M<double>& x) { return op_core(Op::mnot, x); }
M<double> mnot(const M<double>& x) { return op_core(Op::mnot, x); }

}  // namespace arraxis
