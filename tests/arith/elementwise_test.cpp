// The elementwise operators and functions.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <numbers>

#include "tests/support/fixture.h"

namespace {

using Elementwise = RuntimeTest;
using Z = std::complex<double>;

constexpr double inf = INFINITY, nan = NAN, half_turn = std::numbers::pi;

// One row of a table that drives several tests. The reference works on complex numbers throughout,
// so a real element reaches it with a zero imaginary part and one formula covers both kinds of
// operand.
struct Unary {
    const char* name;
    Array (*function)(const Array&);
    Z (*reference)(Z);
};

struct Binary {
    const char* name;  // as messages give it
    Array (*function)(const Array&, const Array&);
    // Null in other_binary_functions, so only tests that compare the engine with itself or look at
    // messages may use that table.
    Z (*reference)(Z, Z);
};

// Rounding a complex number means rounding its parts independently.
Z each_part(Z z, double (*function)(double)) { return {function(z.real()), function(z.imag())}; }
bool truth(Z z) { return z != 0.0; }

// The references rely on the samples: sign divides by the modulus and so needs non-zero elements,
// and the three constant tests hold for finite ones only. From erf to gammaln the reference reads
// just the real part, which states that these functions ignore the imaginary part of a complex
// operand.
const Unary unary_functions[] = {
    {"abs", abs, [](Z z) -> Z { return std::abs(z); }},
    {"angle", angle, [](Z z) -> Z { return std::arg(z); }},
    {"real", real, [](Z z) -> Z { return z.real(); }},
    {"imag", imag, [](Z z) -> Z { return z.imag(); }},
    {"conj", conj, [](Z z) { return std::conj(z); }},
    {"sign", sign, [](Z z) { return z / std::abs(z); }},
    {"uminus", uminus, [](Z z) { return -z; }},
    {"mnot", mnot, [](Z z) -> Z { return !truth(z); }},
    {"ceil", ceil, [](Z z) { return each_part(z, std::ceil); }},
    {"floor", floor, [](Z z) { return each_part(z, std::floor); }},
    {"fix", fix, [](Z z) { return each_part(z, std::trunc); }},
    {"round", round, [](Z z) { return each_part(z, std::round); }},
    {"isfinite", isfinite, [](Z) -> Z { return 1; }},
    {"isinf", isinf, [](Z) -> Z { return 0; }},
    {"isnan", isnan, [](Z) -> Z { return 0; }},
    {"msqrt", msqrt, [](Z z) { return std::sqrt(z); }},
    {"exp", exp, [](Z z) { return std::exp(z); }},
    {"pow2", pow2, [](Z z) { return std::pow(2.0, z); }},
    {"log", log, [](Z z) { return std::log(z); }},
    {"log2", log2, [](Z z) { return std::log(z) / std::log(2.0); }},
    {"log10", log10, [](Z z) { return std::log10(z); }},
    {"sin", sin, [](Z z) { return std::sin(z); }},
    {"cos", cos, [](Z z) { return std::cos(z); }},
    {"tan", tan, [](Z z) { return std::tan(z); }},
    {"sec", sec, [](Z z) { return 1.0 / std::cos(z); }},
    {"csc", csc, [](Z z) { return 1.0 / std::sin(z); }},
    {"cot", cot, [](Z z) { return 1.0 / std::tan(z); }},
    {"sinc", sinc, [](Z z) { return std::sin(half_turn * z) / (half_turn * z); }},
    {"sinh", sinh, [](Z z) { return std::sinh(z); }},
    {"cosh", cosh, [](Z z) { return std::cosh(z); }},
    {"tanh", tanh, [](Z z) { return std::tanh(z); }},
    {"sech", sech, [](Z z) { return 1.0 / std::cosh(z); }},
    {"csch", csch, [](Z z) { return 1.0 / std::sinh(z); }},
    {"coth", coth, [](Z z) { return 1.0 / std::tanh(z); }},
    {"atan", atan, [](Z z) { return std::atan(z); }},
    {"acot", acot, [](Z z) { return std::atan(1.0 / z); }},
    {"asinh", asinh, [](Z z) { return std::asinh(z); }},
    {"acsch", acsch, [](Z z) { return std::asinh(1.0 / z); }},
    {"erf", erf, [](Z z) -> Z { return std::erf(z.real()); }},
    {"erfc", erfc, [](Z z) -> Z { return std::erfc(z.real()); }},
    {"erfcx", erfcx, [](Z z) -> Z { return std::exp(z.real() * z.real()) * std::erfc(z.real()); }},
    {"erfinv", erfinv, [](Z z) -> Z { return qv_erfinv(z.real()); }},
    {"gamma", gamma, [](Z z) -> Z { return std::tgamma(z.real()); }},
    {"gammaln", gammaln, [](Z z) -> Z { return z.real() < 0 ? nan : std::lgamma(z.real()); }},
};

// Some real arguments lie on the cuts of these; a vanishing imaginary part stands for the side that is taken.
Z towards_cut(Z z, double side) { return z.imag() == 0 ? Z(z.real(), std::copysign(0.0, side)) : z; }

// For asin and acos the side is opposite to the sign of the argument: 1.5 is approached from below
// the real axis and -1.5 from above. The reciprocal functions set the sign of zero after the
// division, so the result does not hang on the zero that the quotient happens to carry.
const Unary functions_with_cuts[] = {
    {"asin", asin, [](Z z) { return std::asin(towards_cut(z, -z.real())); }},
    {"acos", acos, [](Z z) { return std::acos(towards_cut(z, -z.real())); }},
    {"acsc", acsc, [](Z z) { return std::asin(towards_cut(1.0 / z, -z.real())); }},
    {"asec", asec, [](Z z) { return std::acos(towards_cut(1.0 / z, -z.real())); }},
    {"acosh", acosh, [](Z z) { return std::acosh(z); }},
    {"atanh", atanh, [](Z z) { return std::atanh(z); }},
    {"asech", asech, [](Z z) { return std::acosh(towards_cut(1.0 / z, 1)); }},
    {"acoth", acoth, [](Z z) { return std::atanh(towards_cut(1.0 / z, 1)); }},
};

// The four ordering comparisons look at real parts only, while eq and != compare both parts. atan2
// takes y first, and pow2 takes the factor before the exponent. The names must match the messages
// exactly, because SizesMustAgree builds its expected text from them.
const Binary binary_functions[] = {
    {"+", plus, [](Z x, Z y) { return x + y; }},
    {"-", minus, [](Z x, Z y) { return x - y; }},
    {".*", times, [](Z x, Z y) { return x * y; }},
    {"./", rdivide, [](Z x, Z y) { return x / y; }},
    {".\\", ldivide, [](Z x, Z y) { return y / x; }},
    {".^", power, [](Z x, Z y) { return std::pow(x, y); }},
    {"<", lt, [](Z x, Z y) -> Z { return x.real() < y.real(); }},
    {">", gt, [](Z x, Z y) -> Z { return x.real() > y.real(); }},
    {"<=", le, [](Z x, Z y) -> Z { return x.real() <= y.real(); }},
    {">=", ge, [](Z x, Z y) -> Z { return x.real() >= y.real(); }},
    {"eq", eq, [](Z x, Z y) -> Z { return x == y; }},
    {"!=", ne, [](Z x, Z y) -> Z { return x != y; }},
    {"&", mand, [](Z x, Z y) -> Z { return truth(x) && truth(y); }},
    {"|", mor, [](Z x, Z y) -> Z { return truth(x) || truth(y); }},
    {"xor", mxor, [](Z x, Z y) -> Z { return truth(x) != truth(y); }},
    {"atan2", atan2, [](Z y, Z x) -> Z { return std::atan2(y.real(), x.real()); }},
    {"rem", rem, [](Z x, Z y) -> Z { return std::fmod(x.real(), y.real()); }},
    {"mod", mod, [](Z x, Z y) -> Z { return x.real() - std::floor(x.real() / y.real()) * y.real(); }},
    {"pow2_2", pow2, [](Z f, Z e) -> Z { return std::ldexp(f.real(), static_cast<int>(e.real())); }},
    {"beta", beta, [](Z z, Z w) -> Z { return qv_beta(z.real(), w.real()); }},
    {"gammainc", gammainc, [](Z x, Z a) -> Z { return qv_gammainc(x.real(), a.real()); }},
};

// These have rules of their own for complex operands, and are checked one by one.
const Binary other_binary_functions[] = {
    {"max_2", max, nullptr},         {"min_2", min, nullptr},     {"bitand", mbitand, nullptr},
    {"bitor", mbitor, nullptr},      {"bitxor", bitxor, nullptr}, {"bitcmp", bitcmp, nullptr},
    {"bitget", bitget, nullptr},     {"bitset", bitset, nullptr}, {"bitreset", bitreset, nullptr},
    {"bitshift", bitshift, nullptr},
};

// The array bounds are deduced, so tables of different lengths can be combined without a
// terminating row.
template <class Row, std::size_t m, std::size_t n>
std::vector<Row> joined(const Row (&first)[m], const Row (&second)[n]) {
    std::vector<Row> rows(first, first + m);
    rows.insert(rows.end(), second, second + n);
    return rows;
}

// Both parts are written for each value, so the result has an imaginary part even where it is zero
// throughout. It can still stand as the expected value of a real result.
Array complex_row(const std::vector<Z>& values) {
    Array result(1, 1, static_cast<int>(values.size()));
    for (int k = 0; Z z : values) {
        result.addr()[k] = z.real();
        // The index advances only here, after both parts of the element are written.
        result.addi()[k++] = z.imag();
    }
    return result;
}

// Longer than a vector register, and no multiple of one.
Array real_sample() { return row({0.25, -0.75, 1.5, -2.5, 0.5, 3.25, -0.125, 2, 0.875, -1.25, 4.5}); }
// Neither sample contains a zero, so the references may divide by any element.
Array other_sample() { return row({2, 0.5, 1.5, -3, -0.25, 1, 4, -1.5, 3, 2.5, -2}); }

// Checks more than values: the result must be sparse, must agree on being a mask and on being
// complex, and must store no zeros. NaN differs from zero, so truth counts it among the elements
// that are stored.
void expect_sparse_twin(const Array& of_sparse, const Array& of_full) {
    EXPECT_TRUE(of_sparse.issparse());
    EXPECT_ARRAY_EQ(of_sparse, of_full);
    EXPECT_EQ(of_sparse.islogical(), of_full.islogical());
    EXPECT_EQ(of_sparse.isc(), of_full.isc());
    EXPECT_EQ(of_sparse.getnnz(), std::ranges::count_if(elements(of_full), truth));
}

TEST_F(Elementwise, FunctionsOfOneOperandAgreeWithTheStandardLibrary) {
    for (const Unary& unary : joined(unary_functions, functions_with_cuts)) {
        SCOPED_TRACE(unary.name);
        // The lone numbers repeat the check for single elements, and -1.5 lies outside the real
        // domain of functions such as log and msqrt, where the result must become complex.
        for (const Array& x : {real_sample(), complex_array(real_sample(), other_sample()), Array(0.5), Array(-1.5)}) {
            std::vector<Z> expected;
            for (Z z : elements(x)) expected.push_back(unary.reference(z));
            EXPECT_ARRAY_NEAR(unary.function(x), complex_row(expected), 1e-14);
        }
    }
}

TEST_F(Elementwise, FunctionsOfTwoOperandsAgreeWithTheStandardLibrary) {
    const Array x = real_sample(), y = other_sample();
    for (const Binary& binary : binary_functions) {
        SCOPED_TRACE(binary.name);
        for (const Array& a : {x, complex_array(x, y), Array(-1.5), complex_array(1.5, 2)}) {
            for (const Array& b : {y, complex_array(y, x), Array(2), complex_array(1.5, 2)}) {
                const std::vector<Z> as = elements(a), bs = elements(b);
                std::vector<Z> expected(std::max(as.size(), bs.size()));
                for (std::size_t k = 0; k < expected.size(); ++k) {
                    // The remainder spreads a single element over the longer operand: with size 1
                    // the index is always 0, and with 11 elements it is k itself.
                    expected[k] = binary.reference(as[k % as.size()], bs[k % bs.size()]);
                }
                EXPECT_ARRAY_NEAR(binary.function(a, b), complex_row(expected), 1e-14);
            }
        }
    }
}

TEST_F(Elementwise, SparseOperandsGiveTheValuesOfTheirFullTwins) {
    const Array a = matrix({{0, 2, 0}, {0.5, 0, 3}}), b = matrix({{0, 2, nan}, {0, -1, 0}});
    // a + 1 has no zeros and a - a has nothing else, so the sparse operands range from completely
    // filled to completely empty. The zero, finite and infinite numbers bring in results such as 0
    // / 0, which are non-zero at places where nothing is stored.
    const Array operands[] = {a, b, complex_array(a, matrix({{0, 0, 0}, {1, 4, 0}})), a + 1, a - a, 0, 2, inf};
    for (const Array& x : operands) {
        for (const Unary& unary : joined(unary_functions, functions_with_cuts)) {
            SCOPED_TRACE(unary.name);
            expect_sparse_twin(unary.function(sparse(x)), unary.function(x));
        }
        for (const Array& y : operands) {
            for (const Binary& binary : joined(binary_functions, other_binary_functions)) {
                SCOPED_TRACE(binary.name);
                // The full result is computed once and serves as the standard for all three
                // mixtures of storage. One sparse operand is enough to make the result sparse.
                const Array expected = binary.function(x, y);
                expect_sparse_twin(binary.function(sparse(x), sparse(y)), expected);
                expect_sparse_twin(binary.function(sparse(x), y), expected);
                expect_sparse_twin(binary.function(x, sparse(y)), expected);
            }
        }
    }
}

TEST_F(Elementwise, HugeSparseOperandsAreNeverMadeFull) {
    // As a full matrix this would have 2.116e9 elements, about 17 GB of doubles. Each result below
    // keeps one non-zero per column or per row, hence 46000 every time.
    const Array s = speye(46000);
    for (const Array& result : {2 * s, rdivide(s, 2), s != 0, s + s, power(s, 2), sin(s), sum(s), any(s, 2), max(s)}) {
        EXPECT_EQ(result.getnnz(), 46000);
    }
}

TEST_F(Elementwise, AResultDoesNotDependOnItsNeighbours) {
    // Ordinary arguments stand beside ones that need special care, such as 1e22 for the reduction
    // by pi, a subnormal, and values close to the point where exp overflows. An implementation
    // that handles several elements at once must not let one of them change the bits of the
    // others.
    const Array x =
        row({1e22, 0.1, 700, 1e-310, 30.5, 2e6, 709.782, 0.7, 15.1, 3, 709.7827, 1e9, 5, 6, 7, 8, 9, 0.3, 1});
    for (Array (*function)(const Array&) : std::initializer_list<Array (*)(const Array&)>{sin, cos, exp, log}) {
        const Array whole = function(x);
        for (int k = 1; k <= x.size(); ++k) EXPECT_EQ(whole.r(k), scalar(function(x(k))));
    }
    // The logarithm is about 709.78 and carries a rounding error of up to 5.7e-14, which exp turns
    // into a relative error of the same size. The result must stay finite all the same.
    EXPECT_ARRAY_NEAR(exp(std::log(DBL_MAX) + zeros(1, 9)), DBL_MAX * ones(1, 9), 1e-13);
    // 1e22 is many multiples of pi, so this value comes out right only if the argument is reduced
    // with far more digits of pi than a double holds.
    EXPECT_ARRAY_NEAR(sin(x)(1), -0.8522008497671888, 1e-15);
}

TEST_F(Elementwise, ElementsInsideTheRealDomainKeepTheirRealResults) {
    // The element -1 makes the whole row complex, but NaN and 0 must still come out as in the real
    // case, with a zero imaginary part and not with NaN in it.
    EXPECT_ARRAY_EQ(log(row({nan, -1, 0})), complex_row({nan, {0, half_turn}, -inf}));
    EXPECT_ARRAY_EQ(acosh(row({inf, 0})), complex_row({inf, {0, half_turn / 2}}));
    EXPECT_ARRAY_NEAR(asech(row({0, 2})), complex_row({inf, {0, half_turn / 3}}), 1e-15);
    EXPECT_ARRAY_EQ(msqrt(row({4, -4})), complex_row({2, {0, 2}}));
    // Squaring infinity as a complex number would mix in infinity times zero and give NaN; the
    // real rule gives infinity.
    EXPECT_ARRAY_EQ(power(row({inf, -1}), 2), row({inf, 1}));
    EXPECT_ARRAY_EQ(power(-2, -2), Array(0.25));
    // NaN is not outside the domain, so it must not make the result complex.
    EXPECT_FALSE(acos(row({0.5, nan})).isc());
}

TEST_F(Elementwise, OnlyThePowerDropsAnImaginaryPartOfZeros) {
    EXPECT_FALSE(power(i, 2).isc());
    // The row holds a negative base and a fractional exponent, but not in the same pair: (-2)^2
    // and 3^0.5 are both real. The need for a complex result is thus judged pair by pair.
    EXPECT_FALSE(power(row({-2, 3}), row({2, 0.5})).isc());
    EXPECT_TRUE(times(i, i).isc());
    EXPECT_TRUE((i - i).isc());
    EXPECT_FALSE(real(i - i).isc());
}

TEST_F(Elementwise, RoundingIsExact) {
    // Both values defeat rounding by floor(x + 0.5). The number just below 0.5 would reach 1 in
    // the addition, and 2^52 + 1 would move up to the even neighbour 2^52 + 2. Halves go away from
    // zero, so -2.5 gives -3.
    const double below_half = std::nextafter(0.5, 0), odd = 0x1p52 + 1;
    EXPECT_ARRAY_EQ(round(row({below_half, -below_half, 0.5, -2.5, odd, odd / 2, inf, nan})),
                    row({0, 0, 1, -3, odd, 0x1p51 + 1, inf, nan}));
}

TEST_F(Elementwise, NanAndInfinity) {
    const Array x = row({nan, nan, 1, inf}), y = row({nan, 0, nan, inf});
    EXPECT_ARRAY_EQ(x == y, row({0, 0, 0, 1}));
    EXPECT_ARRAY_EQ(x != y, row({1, 1, 1, 0}));
    // Neither comparison holds when NaN takes part, so one cannot be replaced by the negation of
    // the other.
    EXPECT_ARRAY_EQ(x <= y || x > y, row({0, 0, 0, 1}));
    // In logic NaN counts as true, since it differs from zero.
    EXPECT_ARRAY_EQ(x && y, row({1, 0, 1, 1}));
    EXPECT_ARRAY_EQ(!y, row({0, 1, 0, 0}));
    // NaN loses against a number on either side and remains only where both operands are NaN.
    EXPECT_ARRAY_EQ(max(x, y), row({nan, 0, 1, inf}));
    EXPECT_ARRAY_EQ(min(x, y), row({nan, 0, 1, inf}));
    // The angle of -0.0 is 0, although atan2(0, -0.0) would give pi.
    EXPECT_ARRAY_EQ(angle(row({-0.0, -1, nan})), row({0, half_turn, nan}));
    // One bad part is enough, so the second element is both infinite and NaN, and an element is
    // finite only if both parts are.
    const Array z = complex_row({{1, nan}, {inf, nan}, {0, -inf}, {1, 2}});
    EXPECT_ARRAY_EQ(isnan(z), row({1, 1, 0, 0}));
    EXPECT_ARRAY_EQ(isinf(z), row({0, 1, 1, 0}));
    EXPECT_ARRAY_EQ(isfinite(z), row({0, 0, 0, 1}));
    // The weights 1, 2 and 4 make the sum show which test held: for real numbers exactly one does.
    EXPECT_ARRAY_EQ(isnan(x) + 2 * isinf(x) + 4 * finite(x), row({1, 1, 4, 2}));
}

TEST_F(Elementwise, ComplexOperandsAreChosenByModulus) {
    const Array a = complex_row({{3, 4}, {0, 1}, {nan, 0}}), b = row({-5, -2, 7});
    // The moduli of 3 + 4i and -5 are both 5, and in a tie the first operand is kept, by max as
    // well as by min. NaN again gives way to 7.
    EXPECT_ARRAY_EQ(max(a, b), complex_row({{3, 4}, -2, 7}));
    EXPECT_ARRAY_EQ(min(a, b), complex_row({{3, 4}, {0, 1}, 7}));
}

TEST_F(Elementwise, OnlyTestsGiveMasksAndNothingGivesText) {
    for (const Array& x : {TM("a"), TM("abc"), mask(1), mask(row({1, 0}))}) {
        for (const Array& result : {x + x, -x, abs(x), max(x, x)}) EXPECT_FALSE(result.isstr() || result.islogical());
        for (const Array& result : {x < 2, x == x, !x, x && x, mxor(x, 1), isnan(x)}) EXPECT_TRUE(result.islogical());
    }
    const Array word = named("word", TM("abc"));
    for (const Array& same : {+word, conj(word), real(word)}) {
        // These three have nothing to compute for real text, so the result refers to the same data
        // and keeps the text flag.
        EXPECT_EQ(same.addr(), word.addr());
        EXPECT_TRUE(same.isstr());
    }
}

TEST_F(Elementwise, EmptyOperands) {
    const Array empty, x = counting({2, 3});
    // An empty operand wins over the size check: combined with a 2x3 array it gives an empty
    // result and no error.
    for (const Array& result : {empty + x, times(x, empty), sin(empty), empty < 1, !empty}) {
        EXPECT_EQ(result.size(), 0);
    }
    // Equality with an empty operand gives one plain number about the arrays as a whole: two empty
    // ones are equal, and an empty one differs from any that has elements. It is not a mask, as
    // the next check states.
    EXPECT_ARRAY_EQ((BR(empty == empty), empty == x, empty != empty, x != empty), row({1, 0, 0, 1}));
    EXPECT_FALSE((empty == empty).islogical());
}

TEST_F(Elementwise, SizesMustAgree) {
    const Array a = named("a", counting({2, 3})), b = named("b", sparse(counting({3, 2})));
    for (const Binary& binary : joined(binary_functions, other_binary_functions)) {
        EXPECT_FAILS(binary.function(a, b), binary.name + std::string(": wrong dimensions of: a, b"));
    }
    // An operand without a name appears as a question mark in the message.
    EXPECT_FAILS(counting({2, 3, 2}) - a, "-: wrong dimensions of: ?, a");
    EXPECT_EQ(sizes(1 + counting({2, 1, 3, 2})), (std::vector{2, 1, 3, 2}));
}

TEST_F(Elementwise, ErrorFunctionBetweenLimits) {
    const Array x = row({0, 1}), y = row({1, 2});
    EXPECT_ARRAY_NEAR(erf(x, y), erf(y) - erf(x), 1e-15);
    EXPECT_ARRAY_NEAR(erf(x, inf), 1 - erf(x), 1e-15);
    EXPECT_ARRAY_NEAR(erf(-inf, y), erf(y) + 1, 1e-15);
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(erf(0.5, 1), zero_M), "erf: wrong values");
}

TEST_F(Elementwise, Bits) {
    const Array a = row({12, 5}), n = row({3, 2});
    EXPECT_ARRAY_EQ((BR(mbitand(a, 10)), mbitor(a, 10), bitxor(a, 10)), row({8, 0, 14, 15, 6, 15}));
    // Bits are counted from 1 at the low end. In 12, binary 1100, bit 3 is set, and clearing it
    // leaves 8; in 5, binary 0101, bit 2 is clear, and setting it gives 7.
    EXPECT_ARRAY_EQ((BR(bitget(a, n)), bitset(a, n), bitreset(a, n)), row({1, 0, 12, 7, 8, 5}));
    // The complement is taken within the given width: four bits turn 1100 into 0011, which is 3. A
    // negative shift goes right, so 5 becomes 2.
    EXPECT_ARRAY_EQ((BR(bitcmp(a, 4)), bitshift(a, row({1, -1}))), row({3, 10, 24, 2}));

    const Array z = complex_array(5, 3);
    // And, or and xor act on each part, with 0 as the imaginary part of a real operand: 5 & 4 = 4
    // and 3 & 0 = 0. bitset works on the real part alone and drops the other.
    EXPECT_ARRAY_EQ((BR(mbitor(2, z)), mbitand(z, 4), bitset(z, 2), bitxor(z, z + 2 * i)),
                    complex_row({{7, 3}, 4, 7, {0, 6}}));
}

TEST_F(Elementwise, BitsetSpreadsAnyScalar) {
    EXPECT_ARRAY_EQ(bitset(row({8, 10}), row({1, 2}), row({1, 0})), row({9, 8}));
    EXPECT_ARRAY_EQ(bitset(row({8, 8}), 2, 1), row({10, 10}));
    // Any value but zero sets the bit, NaN included: 9 loses its lowest bit for 0 and keeps it for
    // NaN.
    EXPECT_ARRAY_EQ(bitset(9, 1, row({0, nan})), row({8, 9}));
    EXPECT_ARRAY_EQ(bitset(sparse(row({0, 7})), 3, sparse(0)), row({0, 3}));
    EXPECT_EQ(bitset(nop_M, 3, 1).size(), 0);
    const Array a = named("a", row({1, 2})), v = named("v", row({1, 0, 1}));
    EXPECT_FAILS(bitset(a, 1, v), "bitset: wrong dimensions of: a, v");
    EXPECT_FAILS(bitset(a, v, 1), "bitset: wrong dimensions of: a, v");
}

TEST_F(Elementwise, NumbersProxiesAndListsAreOperands) {
    const Array a = row({3, 4});
    const Cell c = cell_row({5});
    // The terms are 3 + 4 - 1 + (0 - 5) + 3 = 4, with subscripted elements and cell contents used
    // directly as operands.
    EXPECT_ARRAY_EQ(a(1) + a(2) - 1 + (0 - c.br(1)) + a(one_M), Array(4));
    EXPECT_ARRAY_EQ((BR(1), 2) + a(a > 0) - 1.5f, row({2.5, 4.5}));
    EXPECT_ARRAY_EQ((BR(a(1) == 3), 0 != c.br(1), !a(2), true && a(1), 4L <= a(2)), row({1, 1, 0, 1, 1}));
    EXPECT_ARRAY_EQ((BR(mod(a(1), 2)), max(1, 2), power(2, a(1)), atan2(0, c.br(1)), abs(-a(1))), row({1, 2, 8, 0, 3}));
}

// The operators that compute two real numbers in front of the engine, each with the elementwise operation that the
// engine applies to each element of a row.
struct NumberOperator {
    const char* name;
    Array (*function)(const Array&, const Array&);
    Array (*elementwise)(const Array&, const Array&);
};

const NumberOperator number_operators[] = {
    {"+", [](const Array& a, const Array& b) { return a + b; }, plus},
    {"-", [](const Array& a, const Array& b) { return a - b; }, minus},
    {".*", times, times},
    {"*", [](const Array& a, const Array& b) { return a * b; }, times},
    {"./", rdivide, rdivide},
    {".\\", ldivide, ldivide},
    {"<", [](const Array& a, const Array& b) { return a < b; }, lt},
    {">", [](const Array& a, const Array& b) { return a > b; }, gt},
    {"<=", [](const Array& a, const Array& b) { return a <= b; }, le},
    {">=", [](const Array& a, const Array& b) { return a >= b; }, ge},
    {"==", [](const Array& a, const Array& b) { return a == b; }, eq},
    {"!=", [](const Array& a, const Array& b) { return a != b; }, ne},
};

// The first element and the flags, which must agree bit for bit; NaN equals NaN.
testing::AssertionResult same_first_element(const Array& actual, const Array& expected) {
    // Comparing bits tells 0.0 from -0.0, which == would not. All NaN are first mapped to one
    // pattern, since their sign and payload may differ between the two routes.
    const auto bits = [](double x) { return std::isnan(x) ? std::uint64_t{1} : std::bit_cast<std::uint64_t>(x); };
    const Z a = elements(actual).at(0), e = elements(expected).at(0);
    const bool same_flags = actual.islogical() == expected.islogical() && actual.isstr() == expected.isstr() &&
                            actual.issparse() == expected.issparse() && actual.isc() == expected.isc();
    if (same_flags && bits(a.real()) == bits(e.real()) && bits(a.imag()) == bits(e.imag())) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << text(actual) << " where the engine gives " << text(expected);
}

TEST_F(Elementwise, OneElementOperandsGiveWhatTheEngineGivesForRows) {
    // The list covers what a shortcut for two real numbers could get wrong: signed zeros,
    // overflow, underflow and subnormals, and the operands that must not lose their kind, such as
    // text, masks, sparse and complex values.
    const Array operands[] = {0.0,
                              -0.0,
                              1.5,
                              -3,
                              inf,
                              -inf,
                              nan,
                              DBL_MIN / 4,
                              DBL_MAX,
                              1e-300,
                              TM("a"),
                              mask(1),
                              sparse(2.0),
                              complex_array(1, -2),
                              named("v", Array(3.0))};
    for (const NumberOperator& op : number_operators) {
        for (const Array& a : operands) {
            for (const Array& b : operands) {
                // Joining each operand to itself makes a row of two, which goes through the
                // engine; its first element is then the standard for the single result.
                const Array single = op.function(a, b), engine = op.elementwise((BR(a), a), (BR(b), b));
                EXPECT_TRUE(same_first_element(single, engine)) << text(a) << " " << op.name << " " << text(b);
                EXPECT_EQ(sizes(single), (std::vector{1, 1}));
                // The result is a new value and must not inherit the name v from an operand.
                EXPECT_EQ(single.getname(), nullptr);
            }
        }
    }
}

TEST_F(Elementwise, PlainNumbersGiveSoundPlainNumbers) {
    static_assert(std::is_same_v<decltype(sin(2)), double> && std::is_same_v<decltype(abs(-1)), int>);
    EXPECT_EQ(abs(-1.5), 1.5);
    // Some C libraries have a gamma that returns the logarithm, about 3.18 here. The plain call
    // must give the function itself, 4! = 24, for int and double alike.
    EXPECT_EQ(gamma(5), 24);
    EXPECT_EQ(gamma(5.0), 24);
    // The result takes the sign of the divisor: -7 - floor(-7 / 3) * 3 = -7 + 9 = 2, where a plain
    // C remainder would be -1.
    EXPECT_EQ(mod(-7, 3), 2);
    EXPECT_TRUE(istrue(isnan(nan)));
}

}  // namespace
