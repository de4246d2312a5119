// The mathematical functions of each element.
#include "arraxis/elementwise.h"

#include <cmath>

#include "arith/engine/engine.h"
#include "arraxis/errors.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"

// Mathematical functions pass their arguments to op_core with the code that selects the operation,
// and several names share one code, so a change to that operation reaches them together. A few
// functions do work here instead. The real part is copied out directly, and conj hands a real
// array back as it is. The erf of two arguments reduces infinite limits to the functions of one
// argument, and the log2 with outputs splits numbers into fraction and exponent in its own loop.
inline namespace arraxis {

M<double> real(const M<double>& x) {
    if (!x.isc()) return x;
    M<double> parts;
    parts.deepcopy(0, x);
    // An element such as 3i is stored in a sparse x but has a real part of 0, so the copied parts
    // may hold zeros among their stored elements.
    if (parts.issparse()) parts.resparse();
    return parts;
}

// A real array is its own conjugate, so the engine is called only for complex x.
M<double> conj(const M<double>& x) { return x.isc() ? op_core(Op::conj, x) : x; }
M<double> imag(const M<double>& x) { return op_core(Op::imag, x); }
M<double> abs(const M<double>& x) { return op_core(Op::abs, x); }
M<double> angle(const M<double>& x) { return op_core(Op::angle, x); }
M<double> arg(const M<double>& x) { return op_core(Op::angle, x); }
M<double> sign(const M<double>& x) { return op_core(Op::sign, x); }

M<double> ceil(const M<double>& x) { return op_core(Op::ceil, x); }
M<double> floor(const M<double>& x) { return op_core(Op::floor, x); }
M<double> fix(const M<double>& x) { return op_core(Op::fix, x); }
M<double> round(const M<double>& x) { return op_core(Op::round, x); }
M<double> mod(const M<double>& x, const M<double>& y) { return op_core(Op::mod, x, y); }
M<double> rem(const M<double>& x, const M<double>& y) { return op_core(Op::rem, x, y); }
M<double> max(const M<double>& a, const M<double>& b) { return op_core(Op::max_2, a, b); }
M<double> min(const M<double>& a, const M<double>& b) { return op_core(Op::min_2, a, b); }
// Shares its code with min, so the two give the same results.
M<double> min0(const M<double>& a, const M<double>& b) { return op_core(Op::min_2, a, b); }

M<double> isfinite(const M<double>& x) { return op_core(Op::isfinite, x); }
M<double> finite(const M<double>& x) { return op_core(Op::isfinite, x); }
M<double> isinf(const M<double>& x) { return op_core(Op::isinf, x); }
M<double> isnan(const M<double>& x) { return op_core(Op::isnan, x); }
M<double> qv_isnan(const M<double>& x) { return op_core(Op::isnan, x); }

M<double> msqrt(const M<double>& x) { return op_core(Op::sqrt, x); }
M<double> realsqrt(const M<double>& x) { return op_core(Op::sqrt, x); }
M<double> exp(const M<double>& x) { return op_core(Op::exp, x); }
M<double> pow2(const M<double>& x) { return op_core(Op::pow2_1, x); }
// Undoes the log2 with outputs: a fraction of 0.75 and an exponent of 4 give 0.75 * 2^4 = 12.
M<double> pow2(const M<double>& fraction, const M<double>& exponent) { return op_core(Op::pow2_2, fraction, exponent); }
M<double> log(const M<double>& x) { return op_core(Op::log, x); }
M<double> reallog(const M<double>& x) { return op_core(Op::log, x); }
M<double> log2(const M<double>& x) { return op_core(Op::log2, x); }
M<double> log10(const M<double>& x) { return op_core(Op::log10, x); }

M<double> sin(const M<double>& x) { return op_core(Op::sin, x); }
M<double> cos(const M<double>& x) { return op_core(Op::cos, x); }
M<double> tan(const M<double>& x) { return op_core(Op::tan, x); }
M<double> sec(const M<double>& x) { return op_core(Op::sec, x); }
M<double> csc(const M<double>& x) { return op_core(Op::csc, x); }
M<double> cot(const M<double>& x) { return op_core(Op::cot, x); }
M<double> asin(const M<double>& x) { return op_core(Op::asin, x); }
M<double> acos(const M<double>& x) { return op_core(Op::acos, x); }
M<double> atan(const M<double>& x) { return op_core(Op::atan, x); }
M<double> asec(const M<double>& x) { return op_core(Op::asec, x); }
M<double> acsc(const M<double>& x) { return op_core(Op::acsc, x); }
M<double> acot(const M<double>& x) { return op_core(Op::acot, x); }
// The order of the operands matters: y, the ordinate, goes first to the engine as well.
M<double> atan2(const M<double>& y, const M<double>& x) { return op_core(Op::atan2, y, x); }
M<double> sinc(const M<double>& x) { return op_core(Op::sinc, x); }

M<double> sinh(const M<double>& x) { return op_core(Op::sinh, x); }
M<double> cosh(const M<double>& x) { return op_core(Op::cosh, x); }
M<double> tanh(const M<double>& x) { return op_core(Op::tanh, x); }
M<double> sech(const M<double>& x) { return op_core(Op::sech, x); }
M<double> csch(const M<double>& x) { return op_core(Op::csch, x); }
M<double> coth(const M<double>& x) { return op_core(Op::coth, x); }
M<double> asinh(const M<double>& x) { return op_core(Op::asinh, x); }
M<double> acosh(const M<double>& x) { return op_core(Op::acosh, x); }
M<double> atanh(const M<double>& x) { return op_core(Op::atanh, x); }
M<double> asech(const M<double>& x) { return op_core(Op::asech, x); }
M<double> acsch(const M<double>& x) { return op_core(Op::acsch, x); }
M<double> acoth(const M<double>& x) { return op_core(Op::acoth, x); }

M<double> gamma(const M<double>& x) { return op_core(Op::gamma, x); }
M<double> gammaln(const M<double>& x) { return op_core(Op::gammaln, x); }
M<double> gammainc(const M<double>& x) { return op_core(Op::gamma, x); }
M<double> gammainc(const M<double>& x, const M<double>& a) { return op_core(Op::gammainc, x, a); }
M<double> beta(const M<double>& z, const M<double>& w) { return op_core(Op::beta, z, w); }
M<double> erf(const M<double>& x) { return op_core(Op::erf_1, x); }
M<double> erfc(const M<double>& x) { return op_core(Op::erfc, x); }
M<double> erfcx(const M<double>& x) { return op_core(Op::erfcx, x); }
M<double> erfinv(const M<double>& x) { return op_core(Op::erfinv, x); }

// Gives the error function between the limits x and y, that is erf(y) - erf(x). Where neither
// argument is a single element the engine takes the pair; otherwise only an upper limit of +Inf or
// a lower limit of -Inf is accepted, and other values end in the error.
M<double> erf(const M<double>& x, const M<double>& y) {
    if (x.size() != 1 && y.size() != 1) return op_core(Op::erf_2, x, y);
    // The return type is spelled out because the branches return different types, an array and the
    // int 0, from which none could be deduced.
    return unwinding_refusals([&]() -> M<double> {
        // With y = +Inf, erf(y) is 1 and the difference becomes 1 - erf(x), which erfc gives
        // without the cancellation that the subtraction suffers for large x.
        if (istrue(isinf(y) && y > 0)) return erfc(x);
        // With x = -Inf, erf(x) is -1, so the difference is erf(y) + 1. When both limits are
        // infinite the test above has already answered, with erfc(-Inf) = 2, the value this line
        // would give too.
        if (istrue(isinf(x) && x < 0)) return 1 + erf(y);
        error("erf: wrong values");
        return 0;
    });
}

M<double> log2(const M<double>& x, i_o_t, Mr<double> fraction, Mr<double> exponent) {
    return unwinding_refusals_to(
        [&] {
            // The loop goes through the elements by position, so a sparse x is expanded first to
            // have its zeros in place; the outputs stay full.
            const M<double> values = as_full(x);
            const M<double> fractions = make_array(shape_of(x)), exponents = make_array(shape_of(x));
            for (int k = 0; k < values.nnz; ++k) {
                // Reset for each element, so that an infinity or NaN, which skips frexp, gets the
                // exponent 0 and not the one before it.
                int power_of_two = 0;
                // frexp gives a fraction of magnitude from 0.5 up to but not including 1: 12
                // becomes 0.75 and 4, -12 becomes -0.75 and 4, and 0 gives 0 and 0. For infinities
                // and NaN the C library leaves the exponent unspecified, so these are passed
                // through as their own fraction.
                fractions.pr[k] = std::isfinite(values.pr[k]) ? std::frexp(values.pr[k], &power_of_two) : values.pr[k];
                exponents.pr[k] = power_of_two;
            }
            // Both outputs are assigned after the loop, so either may be the array given as x.
            fraction = fractions;
            exponent = exponents;
            return x_M;
        },
        fraction, exponent);
}

}  // namespace arraxis
