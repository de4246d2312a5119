// The bit operations on arrays.
#include "arraxis/bits.h"

#include "arith/engine/engine.h"
#include "arraxis/conversions.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

// The functions of two operands hand them to op_core under the code of their operation. The bitset
// of three arguments instead builds two arrays, one with the bit set and one with it cleared, and
// takes each element from one of them as v says. It turns empty or ill-matched operands away
// before it computes anything.
inline namespace arraxis {

M<double> mbitand(const M<double>& a, const M<double>& b) { return op_core(Op::mbitand, a, b); }
M<double> mbitor(const M<double>& a, const M<double>& b) { return op_core(Op::mbitor, a, b); }
M<double> bitxor(const M<double>& a, const M<double>& b) { return op_core(Op::bitxor, a, b); }
M<double> bitcmp(const M<double>& a, const M<double>& n) { return op_core(Op::bitcmp, a, n); }
M<double> bitget(const M<double>& a, const M<double>& n) { return op_core(Op::bitget, a, n); }
M<double> bitset(const M<double>& a, const M<double>& n) { return op_core(Op::bitset, a, n); }
M<double> bitreset(const M<double>& a, const M<double>& n) { return op_core(Op::bitreset, a, n); }
M<double> bitshift(const M<double>& a, const M<double>& n) { return op_core(Op::bitshift, a, n); }

M<double> bitset(const M<double>& a, const M<double>& n, const M<double>& v) {
    if (a.size() == 0) return a;
    if (n.size() == 0 || v.size() == 0) return fail(wrong_dimensions, op_name(Op::bitset), a, n.size() == 0 ? n : v);
    // A scalar a spreads over n, so v is checked against the shape that the two give together: for
    // a scalar a and a 1-by-3 n, v is compared with n.
    const M<double>& larger = a.size() == 1 ? n : a;
    if (error_sizes_differ(Op::bitset, a, n) || error_sizes_differ(Op::bitset, larger, v)) return x_M;

    return unwinding_refusals([&] {
        const M<double> set = as_full(bitset(a, n)), cleared = as_full(bitreset(a, n)), wanted = as_full(v);
        const M<double> result = make_array(shape_of(larger.size() == 1 ? v : larger), set.isc());
        // An array of one element gives that element for every k, so scalars need no expansion
        // beforehand.
        const auto element = [](const M<double>& x, int k) { return stored_value(x, x.nnz == 1 ? 0 : k); };
        for (int k = 0; k < result.nnz; ++k) {
            store_value(result, k, element(element(wanted, k) != 0.0 ? set : cleared, k));
        }
        return a.issparse() ? sparse(result) : result;
    });
}

}  // namespace arraxis
