// The elementwise operators and their names.
#include "arraxis/operators.h"

#include "arith/engine/engine.h"

// Gives each elementwise operator its function names, and leaves the work to op_core, which gets
// the operands in the order given and an Op code that says what to compute. Names that share a
// code, such as plus and dot_add, are the same operation, so a change to that code's handling
// reaches them all. Nothing here looks at sizes or storage. The unary plus is the exception: it
// calls no engine.
inline namespace arraxis {

M<double> plus(const M<double>& a, const M<double>& b) { return op_core(Op::plus, a, b); }
M<double> dot_add(const M<double>& a, const M<double>& b) { return op_core(Op::plus, a, b); }
M<double> minus(const M<double>& a, const M<double>& b) { return op_core(Op::minus, a, b); }
M<double> dot_sub(const M<double>& a, const M<double>& b) { return op_core(Op::minus, a, b); }
M<double> dot_mul(const M<double>& a, const M<double>& b) { return op_core(Op::times, a, b); }
M<double> dot_div(const M<double>& a, const M<double>& b) { return op_core(Op::rdivide, a, b); }
// The operands are not swapped here: the code ldivide, not the argument order, sets this apart
// from dot_div.
M<double> dot_invdiv(const M<double>& a, const M<double>& b) { return op_core(Op::ldivide, a, b); }
M<double> power(const M<double>& a, const M<double>& b) { return op_core(Op::power, a, b); }
M<double> dot_pow(const M<double>& a, const M<double>& b) { return op_core(Op::power, a, b); }
M<double> realpow(const M<double>& a, const M<double>& b) { return op_core(Op::power, a, b); }

M<double> operator-(const M<double>& x) { return op_core(Op::uminus, x); }
M<double> uminus(const M<double>& x) { return op_core(Op::uminus, x); }
// The operand is handed back by value as it came.
M<double> operator+(const M<double>& x) { return x; }
M<double> uplus(const M<double>& x) { return x; }

M<double> lt(const M<double>& a, const M<double>& b) { return op_core(Op::lt, a, b); }
M<double> gt(const M<double>& a, const M<double>& b) { return op_core(Op::gt, a, b); }
M<double> le(const M<double>& a, const M<double>& b) { return op_core(Op::le, a, b); }
M<double> ge(const M<double>& a, const M<double>& b) { return op_core(Op::ge, a, b); }
M<double> eq(const M<double>& a, const M<double>& b) { return op_core(Op::eq, a, b); }
M<double> ne(const M<double>& a, const M<double>& b) { return op_core(Op::ne, a, b); }

// An overloaded && has no short circuit: both operands are evaluated before the call, so the left
// one cannot guard the right one. The same holds for || below.
M<double> operator&&(const M<double>& a, const M<double>& b) { return op_core(Op::mand, a, b); }
M<double> mand(const M<double>& a, const M<double>& b) { return op_core(Op::mand, a, b); }
M<double> operator||(const M<double>& a, const M<double>& b) { return op_core(Op::mor, a, b); }
M<double> mor(const M<double>& a, const M<double>& b) { return op_core(Op::mor, a, b); }
M<double> mxor(const M<double>& a, const M<double>& b) { return op_core(Op::mxor, a, b); }
M<double> operator!(const M<double>& x) { return op_core(Op::mnot, x); }
M<double> mnot(const M<double>& x) { return op_core(Op::mnot, x); }

}  // namespace arraxis
