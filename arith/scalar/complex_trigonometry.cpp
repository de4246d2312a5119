// The split-complex trigonometric and hyperbolic functions and their inverses.
#include <numbers>

#include "arith/scalar/complex_value.h"
#include "arraxis/scalar.h"

inline namespace arraxis {
namespace {

// The standard functions take the side of a cut from the sign of a zero part. Here the side is fixed instead: a part
// that is zero is given the sign of `side`.
double from_side(double part, double side) { return part == 0 ? std::copysign(0.0, side) : part; }

// c = 1 / function(z).
void reciprocal_of(ComplexFunction* function, const double* re, const double* im, double* cr, double* ci) {
    function(re, im, cr, ci);
    cplx_recip(cr, ci, cr, ci);
}

// c = function(1 / z).
void of_reciprocal(ComplexFunction* function, const double* re, const double* im, double* cr, double* ci) {
    cplx_recip(re, im, cr, ci);
    function(cr, ci, cr, ci);
}

}  // namespace

void cplx_sin(const double* re, const double* im, double* cr, double* ci) {
    store(*im == 0 ? Complex(std::sin(*re)) : std::sin(Complex(*re, *im)), cr, ci);
}

void cplx_cos(const double* re, const double* im, double* cr, double* ci) {
    store(*im == 0 ? Complex(std::cos(*re)) : std::cos(Complex(*re, *im)), cr, ci);
}

void cplx_tan(const double* re, const double* im, double* cr, double* ci) {
    store(*im == 0 ? Complex(std::tan(*re)) : std::tan(Complex(*re, *im)), cr, ci);
}

void cplx_sinh(const double* re, const double* im, double* cr, double* ci) {
    store(*im == 0 ? Complex(std::sinh(*re)) : std::sinh(Complex(*re, *im)), cr, ci);
}

void cplx_cosh(const double* re, const double* im, double* cr, double* ci) {
    store(*im == 0 ? Complex(std::cosh(*re)) : std::cosh(Complex(*re, *im)), cr, ci);
}

void cplx_tanh(const double* re, const double* im, double* cr, double* ci) {
    store(*im == 0 ? Complex(std::tanh(*re)) : std::tanh(Complex(*re, *im)), cr, ci);
}

void cplx_sinc(const double* re, const double* im, double* cr, double* ci) {
    if (qv_isnan2(re, im)) return store({qv_nan(), qv_nan()}, cr, ci);
    if (*im == 0) return store(qv_sinc(*re), cr, ci);
    const double x = std::numbers::pi * *re;
    const double y = std::numbers::pi * *im;
    cplx_sin(&x, &y, cr, ci);
    cplx_div(cr, ci, &x, &y, cr, ci);
}

// The cuts of asin and acos are approached from below on the right and from above on the left.
void cplx_asin(const double* re, const double* im, double* cr, double* ci) {
    if (*im == 0 && std::fabs(*re) <= 1) return store(std::asin(*re), cr, ci);
    store(std::asin(Complex(*re, from_side(*im, -*re))), cr, ci);
}

void cplx_acos(const double* re, const double* im, double* cr, double* ci) {
    if (*im == 0 && std::fabs(*re) <= 1) return store(std::acos(*re), cr, ci);
    store(std::acos(Complex(*re, from_side(*im, -*re))), cr, ci);
}

// Both cuts are approached from the left.
void cplx_atan(const double* re, const double* im, double* cr, double* ci) {
    if (*im == 0) return store(std::atan(*re), cr, ci);
    store(std::atan(Complex(from_side(*re, std::fabs(*im) > 1 ? -1 : 1), *im)), cr, ci);
}

// The upper cut is approached from the right and the lower one from the left.
void cplx_asinh(const double* re, const double* im, double* cr, double* ci) {
    if (*im == 0) return store(std::asinh(*re), cr, ci);
    store(std::asinh(Complex(from_side(*re, *im), *im)), cr, ci);
}

// The cuts of acosh and atanh are approached from above.
void cplx_acosh(const double* re, const double* im, double* cr, double* ci) {
    store(std::acosh(Complex(*re, from_side(*im, 1))), cr, ci);
}

void cplx_atanh(const double* re, const double* im, double* cr, double* ci) {
    store(std::atanh(Complex(*re, from_side(*im, 1))), cr, ci);
}

void cplx_sec(const double* re, const double* im, double* cr, double* ci) { reciprocal_of(cplx_cos, re, im, cr, ci); }

void cplx_csc(const double* re, const double* im, double* cr, double* ci) { reciprocal_of(cplx_sin, re, im, cr, ci); }

void cplx_cot(const double* re, const double* im, double* cr, double* ci) { reciprocal_of(cplx_tan, re, im, cr, ci); }

void cplx_sech(const double* re, const double* im, double* cr, double* ci) { reciprocal_of(cplx_cosh, re, im, cr, ci); }

void cplx_csch(const double* re, const double* im, double* cr, double* ci) { reciprocal_of(cplx_sinh, re, im, cr, ci); }

void cplx_coth(const double* re, const double* im, double* cr, double* ci) { reciprocal_of(cplx_tanh, re, im, cr, ci); }

void cplx_asec(const double* re, const double* im, double* cr, double* ci) { of_reciprocal(cplx_acos, re, im, cr, ci); }

void cplx_acsc(const double* re, const double* im, double* cr, double* ci) { of_reciprocal(cplx_asin, re, im, cr, ci); }

void cplx_acot(const double* re, const double* im, double* cr, double* ci) { of_reciprocal(cplx_atan, re, im, cr, ci); }

void cplx_asech(const double* re, const double* im, double* cr, double* ci) {
    of_reciprocal(cplx_acosh, re, im, cr, ci);
}

void cplx_acsch(const double* re, const double* im, double* cr, double* ci) {
    of_reciprocal(cplx_asinh, re, im, cr, ci);
}

void cplx_acoth(const double* re, const double* im, double* cr, double* ci) {
    of_reciprocal(cplx_atanh, re, im, cr, ci);
}

}  // namespace arraxis
