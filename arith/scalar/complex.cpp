// Split-complex division, roots, logarithms, powers and selection.
#include "arith/scalar/complex.h"

#include <algorithm>
#include <climits>
#include <numbers>

#include "arith/scalar/complex_value.h"
#include "arith/scalar/real.h"

// Computes functions of complex numbers whose real and imaginary parts are held apart. The entry
// points join the parts into a Complex, work on that with the local helpers, and write the result
// back through store. Arguments on the real axis mostly take a real function, which keeps their
// results free of stray imaginary parts. Where products could leave the range of a double, powers
// of two are taken out first and put back at the end. Powers are built on the logarithm and the
// exponential, eigenvalues on the square root.
inline namespace arraxis {
namespace {

// Turns -0 into +0, which keeps the negative real axis in the upper half-plane.
Complex above_cut(double re, double im) { return {re, im + 0.0}; }

// The e for which x / 2^e lies in [0.5, 1); 0 for 0.
int binary_exponent(double x) {
    // For example, 6 is 0.75 * 2^3 and gives 3.
    int exponent = 0;
    std::frexp(x, &exponent);
    return exponent;
}

// The larger part decides, so scaling by the negated exponent brings it into [0.5, 1) and leaves
// the other part no larger.
int binary_exponent(Complex z) { return binary_exponent(std::max(std::fabs(z.real()), std::fabs(z.imag()))); }

// z 2^exponent, which is exact.
Complex scaled(Complex z, int exponent) { return {std::ldexp(z.real(), exponent), std::ldexp(z.imag(), exponent)}; }

Complex square_root(double re, double im) {
    const double length = cplx_abs(&re, &im);
    // The sum length + |re| below is at most 2 * length, so this one test covers it.
    if (!is_well_scaled(2 * length)) return std::sqrt(above_cut(re, im));
    // Adding magnitudes avoids cancellation; the other part then follows from im = 2 * (real part)
    // * (imaginary part). For 3+4i, length is 5 and root is 2, which gives 2+1i; for -3+4i the
    // same root becomes the imaginary part, which gives 1+2i.
    const double root = std::sqrt((length + std::fabs(re)) / 2);
    if (re > 0) return {root, im / (2 * root)};
    // An im of -0 is not below 0, so a negative real number has its root on the positive imaginary
    // axis whatever the sign of its zero.
    const double signed_root = im < 0 ? -root : root;
    return {re == 0 ? root : im / (2 * signed_root), signed_root};
}

Complex logarithm(double re, double im) {
    if (im != 0 || std::isnan(re)) return std::log(Complex(re, im));
    // The angle comes from the sign of re alone, so -1 gives pi even with an imaginary part of -0,
    // for which std::log would give -pi.
    return {std::log(std::fabs(re)), re < 0 ? std::numbers::pi : 0};
}

// On the real axis the real function is used, which is exact at the powers of its base.
Complex logarithm_to_base(double re, double im, double (*real_logarithm)(double), double log_of_base) {
    const Complex z = logarithm(re, im) / log_of_base;
    // For -8 and base 2 the real part is the real logarithm of 8, which is 3, and the imaginary
    // part is pi / ln 2, about 4.532.
    return {im == 0 ? real_logarithm(std::fabs(re)) : z.real(), z.imag()};
}

// Needs an exponent of at least 0; 0 gives 1. For 13 = 8 + 4 + 1 the result takes in base^1,
// base^4 and base^8.
Complex repeated_squaring(Complex base, int exponent) {
    Complex result = 1;
    for (; exponent > 0; exponent /= 2) {
        if (exponent % 2 == 1) result = product(result, base);
        base = product(base, base);
    }
    return result;
}

// The principal square root of q^2 + b c, scaled so that neither product overflows or underflows.
Complex root_of_discriminant(Complex q, Complex b, Complex c) {
    // The roots are taken before they are multiplied, as b c itself may overflow.
    const int scale = binary_exponent(std::max(modulus(q), std::sqrt(modulus(b)) * std::sqrt(modulus(c))));
    const int b_scale = binary_exponent(b);
    q = scaled(q, -scale);
    // The shifts of b and c add up to -2 * scale, which matches q squared. With q = 0 and b = c =
    // 2^600, both scales are 601, both factors become 0.5, and the root 0.5 scales back to 2^600,
    // though b c would overflow.
    const Complex square = product(q, q) + product(scaled(b, -b_scale), scaled(c, b_scale - 2 * scale));
    return scaled(square_root(square.real(), square.imag()), scale);
}

// Whether dropping b leaves the eigenvalues of [a b; c d] as they are, to rounding: they move by about b c / (a - d).
// The test compares square roots, which stay in range.
bool is_nearly_triangular(Complex a, Complex b, Complex c, Complex d) {
    constexpr double tolerance = 2 * DBL_EPSILON;
    const double coupling = std::sqrt(modulus(b)) * std::sqrt(modulus(c));
    const double separation = std::sqrt(modulus(a - d)) * std::sqrt(std::max(modulus(a), modulus(d)));
    // Squared, the second test reads |b c| <= tolerance * |a - d| * max(|a|, |d|). With a = 2, d =
    // 1 and b = 1e-16, c = 1 passes (1e-8 against 2.98e-8) and c = 100 does not. For a = d it
    // passes only if b or c has a zero modulus.
    return modulus(b) <= tolerance && coupling <= std::sqrt(tolerance) * separation;
}

}  // namespace

void cplx_div_scaled(double ar, double ai, double br, double bi, double* cr, double* ci) {
    const Complex a(ar, ai);
    const Complex b(br, bi);
    // frexp gives no usable exponent for Inf and NaN, so these operands must not reach the
    // scaling.
    if (!is_finite(a) || !is_finite(b)) return store(a / b, cr, ci);
    const int a_scale = binary_exponent(a);
    const int b_scale = binary_exponent(b);
    const Complex divisor = scaled(b, -b_scale);
    // The larger part of a nonzero divisor is now in [0.5, 1), so its norm lies between 0.25 and 2
    // and can neither overflow nor underflow.
    const Complex quotient = product(scaled(a, -a_scale), std::conj(divisor)) / std::norm(divisor);
    store(scaled(quotient, a_scale - b_scale), cr, ci);
}

void cplx_sqrt(const double* re, const double* im, double* cr, double* ci) { store(square_root(*re, *im), cr, ci); }

void cplx_exp(const double* re, const double* im, double* cr, double* ci) {
    store(*im == 0 ? Complex(std::exp(*re)) : std::exp(Complex(*re, *im)), cr, ci);
}

void cplx_log(const double* re, const double* im, double* cr, double* ci) { store(logarithm(*re, *im), cr, ci); }

void cplx_log2(const double* re, const double* im, double* cr, double* ci) {
    store(logarithm_to_base(*re, *im, qv_log2, std::numbers::ln2), cr, ci);
}

void cplx_log10(const double* re, const double* im, double* cr, double* ci) {
    store(logarithm_to_base(*re, *im, qv_log10, std::numbers::ln10), cr, ci);
}

// The order of the cases matters: each one relies on those before it having returned.
void cplx_pow(const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci) {
    const Complex base(*ar, *ai);
    const Complex exponent(*br, *bi);
    if (*bi == 0) {
        const double n = *br;
        if (!std::isfinite(n)) return store(std::pow(*ai == 0 ? *ar : modulus(base), n), cr, ci);
        // A negative base with a fractional exponent has no real power and goes on to the
        // logarithm: -8 to the power 1/3 gives about 1+1.732i, not -2.
        if (*ai == 0 && (*ar >= 0 || is_whole(n))) return store(std::pow(*ar, n), cr, ci);
        if (is_whole(n) && std::fabs(n) <= INT_MAX) {
            store(repeated_squaring(base, trunc_int_sat(std::fabs(n))), cr, ci);
            // The reciprocal is formed in place from the positive power: (1+i)^-2 comes from 2i
            // and is -0.5i.
            if (n < 0) cplx_recip(cr, ci, cr, ci);
            return;
        }
    }
    if (std::isnan(*ar)) return store(*ar, cr, ci);
    // Only exponents with an imaginary part bring a zero base here. Its logarithm has an infinite
    // real part, so it must not reach the product below.
    if (base == 0.0) return store(0, cr, ci);
    store(product(exponent, logarithm(*ar, *ai)), cr, ci);
    cplx_exp(cr, ci, cr, ci);
}

void cplx_sign(const double* re, const double* im, double* cr, double* ci) {
    // The real branch also takes 0, so the division does not meet a zero length. 3+4i gives
    // 0.6+0.8i.
    store(*im == 0 ? Complex(signum(*re)) : Complex(*re, *im) / cplx_abs(re, im), cr, ci);
}

void cplx_max2(const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci) {
    // A NaN in a gives way to b unless b is NaN too, in which case a is kept.
    const bool b_wins = qv_isnan2(ar, ai) ? !qv_isnan2(br, bi) : cplx_abs_less(ar, ai, br, bi);
    store(b_wins ? Complex(*br, *bi) : Complex(*ar, *ai), cr, ci);
}

void cplx_min2(const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci) {
    // Unlike in cplx_max2, b is taken when both are NaN.
    const bool b_wins = qv_isnan2(ar, ai) || cplx_abs_less(br, bi, ar, ai);
    store(b_wins ? Complex(*br, *bi) : Complex(*ar, *ai), cr, ci);
}

void cplx_eig2x2(double ar, double ai, double br, double bi, double cr, double ci, double dr, double di,
                 double* first_re, double* first_im, double* second_re, double* second_im) {
    const Complex a(ar, ai), b(br, bi), c(cr, ci), d(dr, di);
    if (is_nearly_triangular(a, b, c, d)) {
        // The diagonal is kept in its order, so the first value may be the smaller one.
        store(a, first_re, first_im);
        store(d, second_re, second_im);
        return;
    }
    // The eigenvalues are the mean of the diagonal plus and minus a root. For a = d = 2 and b = c
    // = 1 the mean is 2 and the root 1, which gives 3 and then 1.
    const Complex mean = (a + d) / 2.0;
    const Complex root = root_of_discriminant((a - d) / 2.0, b, c);
    store(mean + root, first_re, first_im);
    store(mean - root, second_re, second_im);
}

}  // namespace arraxis
