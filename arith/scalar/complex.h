// Complex scalars whose real and imaginary parts lie apart and are passed by address.
//
// Every routine reads its operands before it writes, so a result may overwrite any of them. Results are principal
// values; on a branch cut the side is fixed, whatever the sign of a zero part.
#pragma once

#include <cfloat>
#include <cmath>

inline namespace arraxis {

using ComplexFunction = void(const double* re, const double* im, double* cr, double* ci);
using ComplexOperation = void(const double* ar, const double* ai, const double* br, const double* bi, double* cr,
                              double* ci);

// Whether a non-negative sum of products has neither overflowed nor lost digits to underflow.
inline bool is_well_scaled(double sum) { return sum >= DBL_MIN / DBL_EPSILON && sum <= DBL_MAX; }

// The modulus, without overflow or underflow on the way; NaN when either part is.
inline double cplx_abs(const double* re, const double* im) {
    const double square = *re * *re + *im * *im;
    return is_well_scaled(square) || std::isnan(square) ? std::sqrt(square) : std::hypot(*re, *im);
}

// Whether |a| < |b|; false when either has a NaN part.
inline bool cplx_abs_less(const double* ar, const double* ai, const double* br, const double* bi) {
    const double a_square = *ar * *ar + *ai * *ai;
    const double b_square = *br * *br + *bi * *bi;
    if (is_well_scaled(a_square) || is_well_scaled(b_square)) return a_square < b_square;
    return cplx_abs(ar, ai) < cplx_abs(br, bi);
}

// c = a b. A zero imaginary part takes no part in the products, so it makes no NaN out of an infinity.
inline void cplx_mul(const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci) {
    const double re = *ar * *br - (*ai == 0 || *bi == 0 ? 0 : *ai * *bi);
    const double im = (*bi == 0 ? 0 : *ar * *bi) + (*ai == 0 ? 0 : *ai * *br);
    *cr = re;
    *ci = im;
}

// The rare case of cplx_div: operands whose products leave the range of a double.
void cplx_div_scaled(double ar, double ai, double br, double bi, double* cr, double* ci);

// c = a / b. The quotient of two real numbers has a zero imaginary part, even when b is 0.
inline void cplx_div(const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci) {
    double re = *ar;
    double im = *ai;
    double divisor = *br;
    if (*bi != 0) {
        re = *br * *ar + *bi * *ai;
        im = *br * *ai - *bi * *ar;
        divisor = *br * *br + *bi * *bi;
        if (!is_well_scaled(divisor) || !is_well_scaled(std::fabs(re) + std::fabs(im))) {
            return cplx_div_scaled(*ar, *ai, *br, *bi, cr, ci);
        }
    }
    *cr = re / divisor;
    *ci = im == 0 ? 0 : im / divisor;
}

// c = 1 / z.
inline void cplx_recip(const double* re, const double* im, double* cr, double* ci) {
    const double one = 1;
    const double zero = 0;
    cplx_div(&one, &zero, re, im, cr, ci);
}

// The square root of a real number.
inline void cplx_sqrt_real(const double* x, double* cr, double* ci) {
    const bool negative = *x < 0;
    const double root = std::sqrt(negative ? -*x : *x);
    *cr = negative ? 0 : root;
    *ci = negative ? root : 0;
}

// The negative real axis belongs to the upper half-plane.
ComplexFunction cplx_sqrt, cplx_log, cplx_log2, cplx_log10;
ComplexFunction cplx_exp;

// c = a^b. Whole exponents multiply, so that i^2 is exactly -1; a^0 is 1 for every a.
ComplexOperation cplx_pow;

// c = z / |z|, and 0 for 0.
ComplexFunction cplx_sign;

// The operand of larger and of smaller modulus. A tie gives a, and an operand with a NaN part loses against a number.
ComplexOperation cplx_max2, cplx_min2;

ComplexFunction cplx_sin, cplx_cos, cplx_tan, cplx_sec, cplx_csc, cplx_cot, cplx_sinc;
ComplexFunction cplx_sinh, cplx_cosh, cplx_tanh, cplx_sech, cplx_csch, cplx_coth;
ComplexFunction cplx_asin, cplx_acos, cplx_atan, cplx_asec, cplx_acsc, cplx_acot;
ComplexFunction cplx_asinh, cplx_acosh, cplx_atanh, cplx_asech, cplx_acsch, cplx_acoth;

// The eigenvalues of [a b; c d]. When b is negligible they are a and d, exactly and in that order.
void cplx_eig2x2(double ar, double ai, double br, double bi, double cr, double ci, double dr, double di,
                 double* first_re, double* first_im, double* second_re, double* second_im);

}  // namespace arraxis
