// The elliptic functions and the relatives of the beta function, over arrays.
#include "arraxis/elliptic_beta.h"

#include "arith/engine/engine.h"
#include "arith/loops.h"
#include "arith/scalar/real.h"
#include "arraxis/elementwise.h"
#include "arraxis/operators.h"
#include "arraxis/scalar.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

// Runs scalar kernels over arrays one element at a time, in storage order, with a scalar operand
// repeated for each element of the others. The functions with several results fill new arrays
// first and assign the outputs last; the forms with fewer outputs share that computation and drop
// the rest. Where there are several operands, their sizes are checked before any element is read,
// and a mismatch comes back as x_M.
inline namespace arraxis {
namespace {

// Raises an error, and gives true, unless one is a scalar or both have equally many elements, in whatever shape.
bool error_counts_differ(const char* function, const M<double>& a, const M<double>& b) {
    // Arrays of equal count are paired by position, so 2 by 3 goes with 3 by 2. A count of 0
    // passes beside a scalar, so callers must deal with empty operands first.
    if (a.size() == b.size() || a.size() == 1 || b.size() == 1) return false;
    report(wrong_dimensions, function, a, b);
    return true;
}

// Of two arguments the one with more elements, or else the first.
const M<double>& larger(const M<double>& a, const M<double>& b) { return a.size() >= b.size() ? a : b; }

struct JacobiFunctions {
    M<double> sn, cn, dn;
};

JacobiFunctions jacobi_functions(M<double> u, M<double> m) {
    // With an empty u and a scalar m the count check would pass and the scalar would set the
    // shape, leaving the loop to read an element that u does not have.
    if (u.size() == 0 || m.size() == 0) return {};
    if (error_counts_differ("ellipj", u, m)) return {x_M, x_M, x_M};
    u.getfull();
    m.getfull();
    const Shape shape = shape_of(larger(u, m));
    const M<double> sn = make_array(shape), cn = make_array(shape), dn = make_array(shape);
    const Expanded us(u), ms(m);
    for (int k = 0; k < sn.size(); ++k) qv_ellipj(us[k], ms[k], sn.pr + k, cn.pr + k, dn.pr + k);
    return {sn, cn, dn};
}

}  // namespace

M<double> ellipj(const M<double>& u, const M<double>& m) {
    return unwinding_refusals([&] { return jacobi_functions(u, m).sn; });
}

M<double> ellipj(const M<double>& u, const M<double>& m, i_o_t, Mr<double> sn, Mr<double> cn) {
    M<double> dn;
    return ellipj(u, m, i_o, sn, cn, dn);
}

M<double> ellipj(M<double> u, M<double> m, i_o_t, Mr<double> sn, Mr<double> cn, Mr<double> dn) {
    return unwinding_refusals([&] {
        const JacobiFunctions values = jacobi_functions(u, m);
        sn = values.sn;
        cn = values.cn;
        dn = values.dn;
        return x_M;
    });
}

M<double> ellipke(const M<double>& m) {
    M<double> k, e;
    ellipke(m, i_o, k, e);
    return k;
}

M<double> ellipke(M<double> m, i_o_t, Mr<double> k, Mr<double> e) {
    return unwinding_refusals([&] {
        m.getfull();
        const M<double> first_kind = make_array(shape_of(m)), second_kind = make_array(shape_of(m));
        for (int n = 0; n < m.size(); ++n) qv_ellipke(m.pr[n], first_kind.pr + n, second_kind.pr + n);
        k = first_kind;
        e = second_kind;
        return x_M;
    });
}

M<double> betaln(M<double> z, M<double> w) {
    return unwinding_refusals([&] {
        const M<double> total = z + w;  // for its shape, and the message when the operands do not fit
        if (failed(total)) return x_M;
        const M<double> full_z = as_full(z), full_w = as_full(w), result = make_array(shape_of(total));
        const Expanded zs(full_z), ws(full_w);
        for (int k = 0; k < result.size(); ++k) result.pr[k] = log_beta(zs[k], ws[k]);
        return result;
    });
}

M<double> betainc(M<double> x, M<double> a, M<double> b) {
    if (x.size() == 0 || a.size() == 0 || b.size() == 0) return nop_M;
    // Once x and a agree, the larger of them stands for both: with a scalar x and four elements in
    // a, b may have one or four, but not three.
    if (error_counts_differ("betainc", x, a) || error_counts_differ("betainc", larger(x, a), b)) return x_M;
    return unwinding_refusals([&] {
        for (M<double>* argument : {&x, &a, &b}) argument->getfull();
        // On equal counts b decides the shape, then a, then x: with x 2 by 3, a 3 by 2 and b a
        // scalar the result is 3 by 2.
        M<double> result = make_array(shape_of(larger(b, larger(a, x))));
        const Expanded xs(x), as(a), bs(b);
        for (int k = 0; k < result.size(); ++k) result.pr[k] = qv_betainc(xs[k], as[k], bs[k]);
        return result;
    });
}

M<double> beta(M<double> x, M<double> a, M<double> b) { return betainc(x, a, b); }

}  // namespace arraxis
