// The split-complex scalar routines. Each is called with its result on top of an operand.
#include <complex>
#include <numbers>

#include "arith/scalar/complex.h"
#include "tests/arith/scalar_cases.h"

namespace {

using namespace scalar_cases;
using Complex = std::complex<double>;
using Wide = std::complex<long double>;

constexpr double half_turn = std::numbers::pi;
constexpr double quarter_turn = half_turn / 2;

Complex call(ComplexFunction* function, Complex z) {
    double re = z.real(), im = z.imag();
    // The results land on the operand itself, so a routine that stores its real part before it has
    // finished reading re gives a wrong imaginary part here.
    function(&re, &im, &re, &im);
    return {re, im};
}

Complex call(ComplexOperation* operation, Complex a, Complex b) {
    double ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
    // The real result overwrites the real part of a and the imaginary result the imaginary part of
    // b. Each operand loses one half, which catches a routine that writes one result while it
    // still needs either operand.
    operation(&ar, &ai, &br, &bi, &ar, &bi);
    return {ar, bi};
}

bool agree(Complex actual, Complex expected, double ulps) {
    // Both parts are judged against the modulus of the expected value, so rounding noise in a part
    // that should be 0 is measured against the other part. An infinite or NaN modulus cannot serve
    // as a scale, and 1 takes its place.
    const double scale = std::isfinite(std::abs(expected)) ? std::abs(expected) : 1;
    return scalar_cases::agree(actual.real(), expected.real(), ulps, scale) &&
           scalar_cases::agree(actual.imag(), expected.imag(), ulps, scale);
}

// The calls have all run by the time the list arrives, so the message can give only values and a
// row number, which counts from 1.
void expect_pairs(double ulps, std::initializer_list<std::pair<Complex, Complex>> cases) {
    int row = 0;
    for (const auto& [actual, expected] : cases) {
        ++row;
        EXPECT_TRUE(agree(actual, expected, ulps)) << "row " << row << ": " << actual << " for " << expected;
    }
}

// The functions of 1 / z and the reciprocals of functions come with the function they are made of.
TEST(ComplexScalar, AgreesWithExtendedPrecisionOffTheCuts) {
    // For a family f, reciprocal computes 1 / f(z) and of_reciprocal computes f(1 / z). Thus
    // cplx_csc is checked against 1 / sin(z), and cplx_acsc against asin(1 / z). A null pointer
    // means that the family has no such routine, and check skips it.
    const struct {
        const char* name;
        Wide (*reference)(const Wide&);
        ComplexFunction* function;
        ComplexFunction* reciprocal = nullptr;
        ComplexFunction* of_reciprocal = nullptr;
    } families[] = {
        {"sqrt", std::sqrt, cplx_sqrt},
        {"exp", std::exp, cplx_exp},
        {"log", std::log, cplx_log},
        {"log2", [](const Wide& z) { return std::log(z) / std::log(2.0L); }, cplx_log2},
        {"log10", std::log10, cplx_log10},
        {"sign", [](const Wide& z) { return z / std::abs(z); }, cplx_sign},
        {"sin", std::sin, cplx_sin, cplx_csc},
        {"cos", std::cos, cplx_cos, cplx_sec},
        {"tan", std::tan, cplx_tan, cplx_cot},
        {"sinh", std::sinh, cplx_sinh, cplx_csch},
        {"cosh", std::cosh, cplx_cosh, cplx_sech},
        {"tanh", std::tanh, cplx_tanh, cplx_coth},
        {"asin", std::asin, cplx_asin, nullptr, cplx_acsc},
        {"acos", std::acos, cplx_acos, nullptr, cplx_asec},
        {"atan", std::atan, cplx_atan, nullptr, cplx_acot},
        {"asinh", std::asinh, cplx_asinh, nullptr, cplx_acsch},
        {"acosh", std::acosh, cplx_acosh, nullptr, cplx_asech},
        {"atanh", std::atanh, cplx_atanh, nullptr, cplx_acoth},
    };
    // No part is zero, which keeps the points off the axes, where the cuts lie. The last value is
    // halved so that even with both parts at 7.5e307 the modulus, about 1.06e308, still fits a
    // double.
    const double parts[] = {-1e300, -1e9, -2.5, -0.3, -1e-9, 1e-300, 0.7, 40, 800, 1.5e308 / 2};
    const auto check = [](const char* name, ComplexFunction* function, Complex z, Wide expected) {
        // Expected values close to underflow or overflow are left out. The range test is negated
        // as a whole so that a NaN modulus, for which both comparisons are false, is skipped as
        // well.
        if (!function || !(std::abs(expected) > 1e-290 && std::abs(expected) < 1e308)) return;
        EXPECT_TRUE(agree(call(function, z), Complex(expected), 6)) << name << z << " is " << call(function, z);
    };
    for (const auto& family : families) {
        for (const double re : parts) {
            for (const double im : parts) {
                const Wide z(re, im);
                check(family.name, family.function, {re, im}, family.reference(z));
                check(family.name, family.reciprocal, {re, im}, 1.0L / family.reference(z));
                const Complex inverse(1.0L / z);
                // For z = -1e300 + 1e-300i the imaginary part of 1 / z has the size 1e-900, which
                // is 0 in double. The routine would then work on the cut while the wider reference
                // may still lie beside it, and the two could rightly differ by a whole branch.
                if (inverse.real() == 0 || inverse.imag() == 0) continue;  // on a cut, by underflow
                check(family.name, family.of_reciprocal, {re, im}, family.reference(1.0L / z));
            }
        }
    }
}

TEST(ComplexScalar, SidesOfTheCutsIgnoreTheSignOfZero) {
    // Values on the cuts reduce to these two real numbers: acos(2) is acosh(2) times i up to sign,
    // and atanh(2) is atanh(1/2) plus or minus a quarter turn times i.
    const double arc = std::acosh(2.0);
    const double area = std::atanh(0.5);
    // The standard complex functions use the sign of a zero part to choose the side of a cut, so
    // std::log gives -pi for the imaginary part at -1 - 0i. These routines must return one fixed
    // side for both zeros, here +pi.
    for (const double zero : {0.0, -0.0}) {
        expect_pairs(2, {
                            {call(cplx_log, {-1, zero}), {0, half_turn}},
                            {call(cplx_sqrt, {-4, zero}), {0, 2}},
                            {call(cplx_sqrt, {-infinity, zero}), {0, infinity}},
                            {call(cplx_acos, {2, zero}), {0, arc}},
                            {call(cplx_acos, {-2, zero}), {half_turn, -arc}},
                            {call(cplx_asin, {2, zero}), {quarter_turn, -arc}},
                            {call(cplx_asin, {-2, zero}), {-quarter_turn, arc}},
                            {call(cplx_atan, {zero, 2}), {-quarter_turn, area}},
                            {call(cplx_atan, {zero, -2}), {-quarter_turn, -area}},
                            {call(cplx_asinh, {zero, 2}), {arc, quarter_turn}},
                            {call(cplx_asinh, {zero, -2}), {-arc, -quarter_turn}},
                            {call(cplx_acosh, {-2, zero}), {arc, half_turn}},
                            {call(cplx_acosh, {0.5, zero}), {0, half_turn / 3}},
                            {call(cplx_atanh, {2, zero}), {area, quarter_turn}},
                            {call(cplx_atanh, {-2, zero}), {-area, quarter_turn}},
                        });
    }
}

TEST(ComplexScalar, PolesAndLimits) {
    // With a tolerance of 0 the limits have to come out exactly. At 1 + 800i the hyperbolic terms
    // are near e^800, beyond the range of a double, so cot formed as a plain quotient would be Inf
    // / Inf, a NaN, instead of -i.
    expect_pairs(0, {
                        {call(cplx_log, 0), {-infinity, 0}},
                        {call(cplx_log10, 1000), 3},
                        {call(cplx_sqrt, 0), 0},
                        {call(cplx_sqrt, {0, -8}), {2, -2}},
                        {call(cplx_exp, infinity), infinity},
                        {call(cplx_cot, {1, 800}), {0, -1}},
                        {call(cplx_sec, {1, 800}), 0},
                        {call(cplx_acot, 0), quarter_turn},
                        {call(cplx_acoth, 0), {0, quarter_turn}},
                        {call(cplx_atan, {0, 1}), {0, infinity}},
                        {call(cplx_sign, 0), 0},
                        {call(cplx_sign, not_a_number), not_a_number},
                        {call(cplx_sinc, 0), 1},
                        {call(cplx_sinc, not_a_number), {not_a_number, not_a_number}},
                    });
    // The function is sin(pi z) / (pi z), which at z = i becomes sinh(pi) / pi, about 3.676, with
    // no imaginary part.
    expect_pairs(2, {{call(cplx_sinc, {0, 1}), std::sinh(half_turn) / half_turn}});
}

TEST(ComplexScalar, ProductsAndQuotients) {
    // The textbook formulas fail on several rows. Infinity times 2 would get Inf * 0, a NaN, as
    // its imaginary part. Dividing 1e200 + 3e200i by itself would square the divisor to about
    // 1e401, an overflow, and the 1e-200 row would underflow to 0 / 0. The quotient of the powers
    // of two is 2^900 (1 + i) / (1 - i), which is 2^900 i.
    expect_pairs(0, {
                        {call(cplx_mul, {1, 2}, {3, 4}), {-5, 10}},
                        {call(cplx_mul, infinity, 2), infinity},
                        {call(cplx_mul, {infinity, 1}, 2), {infinity, 2}},
                        {call(cplx_mul, 2, {1, infinity}), {2, infinity}},
                        {call(cplx_div, {-5, 10}, {3, 4}), {1, 2}},
                        {call(cplx_div, 0, {3, 4}), 0},
                        {call(cplx_div, 1, 0), infinity},
                        {call(cplx_div, {1, 1}, 0), {infinity, infinity}},
                        {call(cplx_div, {1, 2}, {3, not_a_number}), {not_a_number, not_a_number}},
                        {call(cplx_div, {1e200, 3e200}, {1e200, 3e200}), 1},
                        {call(cplx_div, {1e-200, 3e-200}, {1e-200, 3e-200}), 1},
                        {call(cplx_div, {0x1p1000, 0x1p1000}, {0x1p100, -0x1p100}), {0, 0x1p900}},
                        {call(cplx_recip, {0, 0x1p-1000}), {0, -0x1p1000}},
                    });
}

TEST(ComplexScalar, Powers) {
    // Whole exponents must give exact results, which exp(b log a) would not: i squared would keep
    // an imaginary part near 1e-16 from the rounded pi. As a check, (1 + i)^3 is -2 + 2i, whose
    // reciprocal is -0.25 - 0.25i. For an infinite exponent the modulus of the base decides: |0.5
    // + 3i| exceeds 1 and gives Inf, |0.5 + 0.5i| is about 0.71 and gives 0.
    expect_pairs(0, {
                        {call(cplx_pow, 0, 0), 1},
                        {call(cplx_pow, {0, 1}, 2), -1},
                        {call(cplx_pow, {1, 1}, -3), {-0.25, -0.25}},
                        {call(cplx_pow, -2, -2), 0.25},
                        {call(cplx_pow, -1, 1e10), 1},
                        {call(cplx_pow, 0, {1, 1}), 0},
                        {call(cplx_pow, {0.5, 3}, infinity), infinity},
                        {call(cplx_pow, {0.5, 0.5}, infinity), 0},
                        {call(cplx_pow, not_a_number, 0.5), not_a_number},
                    });
    // The principal root is wanted: -8 has the angle pi, a third of it is 60 degrees, and 2 at 60
    // degrees is 1 + sqrt(3) i, not the real root -2.
    expect_pairs(4, {
                        {call(cplx_pow, -8, 1.0 / 3), {1, std::numbers::sqrt3}},
                        {call(cplx_pow, {0, 1}, {0, 1}), std::exp(-quarter_turn)},
                    });
}

TEST(ComplexScalar, SelectionByModulus) {
    // The moduli of 3 + 4i and -5 are both 5, and a tie keeps the first operand in max and min
    // alike. Comparing squared moduli would turn 1e200 and 2e200 into Inf, a false tie that picks
    // the wrong operand. A NaN in either part rules an operand out.
    expect_pairs(0, {
                        {call(cplx_max2, {3, 4}, -5), {3, 4}},
                        {call(cplx_min2, {3, 4}, -5), {3, 4}},
                        {call(cplx_max2, {0, 1e200}, {0, 2e200}), {0, 2e200}},
                        {call(cplx_min2, {0, 2e-200}, {0, 1e-200}), {0, 1e-200}},
                        {call(cplx_max2, {1, not_a_number}, 2), 2},
                        {call(cplx_max2, 2, not_a_number), 2},
                        {call(cplx_min2, not_a_number, 2), 2},
                        {call(cplx_min2, 2, {1, not_a_number}), 2},
                    });
}

TEST(ComplexScalar, EigenvaluesOfABlock) {
    // The block is a, b, c, d with eigenvalues (a + d) / 2 plus or minus the root of ((a - d) /
    // 2)^2 + b c. In the third row b c is 1 although the factors are 1e-20 and 1e20, so the values
    // are 1 + 1 and 1 - 1. The last two rows would underflow or overflow if squared without
    // scaling.
    const struct {
        Complex a, b, c, d, first, second;
    } cases[] = {
        {1, 1e-20, 5, 2, 1, 2},
        {1, 0, 1e300, 1, 1, 1},
        {1, 1e-20, 1e20, 1, 2, 0},
        {1, 1e-200, 1e200, 1, 2, 0},
        {{0, 1}, 2, -2, {0, 1}, {0, 3}, {0, -1}},
        {1e-200, 2e-200, 3e-200, 2e-200, 4e-200, -1e-200},
        {1e200, 2e200, 3e200, 2e200, 4e200, -1e200},
    };
    for (const auto& [a, b, c, d, first, second] : cases) {
        double parts[4];
        cplx_eig2x2(a.real(), a.imag(), b.real(), b.imag(), c.real(), c.imag(), d.real(), d.imag(), &parts[0],
                    &parts[1], &parts[2], &parts[3]);
        const Complex sum = first + second;
        EXPECT_TRUE(agree({parts[0], parts[1]}, first, 4)) << a << b;
        // The second eigenvalue is tested through the sum, because it may be 0 or tiny after
        // cancellation and a tolerance relative to itself would then be far too strict. For the
        // values 2 and 0 its error is measured against 2.
        EXPECT_TRUE(agree(Complex(parts[0] + parts[2], parts[1] + parts[3]), sum, 4)) << a << b;
    }
}

}  // namespace
