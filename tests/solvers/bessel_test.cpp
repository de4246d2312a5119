// The Bessel and Airy functions.
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "tests/support/fixture.h"

namespace {

using Bessel = RuntimeTest;
using Complex = std::complex<double>;

// 2^-52, the gap between 1 and the next double; the tests multiply it by a magnitude to get a
// relative bound.
constexpr double eps = std::numeric_limits<double>::epsilon();

struct Outcome {
    Array value, code;
};

// The function named j, y, i, k, h1, h2 or airy, whose selector stands in the place of the order.
Outcome evaluate(const std::string& name, const Array& nu, const Array& z, const Array& scale = 0) {
    // A name that matches no line leaves both arrays as constructed. The digit of h1 or h2 becomes
    // the kind, '1' - '0' = 1. airy takes no scale, so scale is ignored for it.
    Array w, code;
    if (name == "j") besselj(nu, z, scale, i_o, w, code);
    if (name == "y") bessely(nu, z, scale, i_o, w, code);
    if (name == "i") besseli(nu, z, scale, i_o, w, code);
    if (name == "k") besselk(nu, z, scale, i_o, w, code);
    if (name[0] == 'h') besselh(nu, name[1] - '0', z, scale, i_o, w, code);
    if (name == "airy") airy(nu, z, i_o, w, code);
    return {w, code};
}

// A value and code at an argument that has both parts.
struct Expected {
    const char* name;
    double order, x, y, scale;
    // A plain number in a table converts to a value with imaginary part 0; a braced pair such as
    // {0, -INFINITY} sets both parts.
    Complex value;
    double code;
};

void expect_outcome(const Expected& expected) {
    const auto& [name, order, x, y, scale, value, code] = expected;
    const Outcome outcome = evaluate(name, order, complex_array(x, y), scale);
    EXPECT_ARRAY_EQ(outcome.value, complex_array(value.real(), value.imag()))
        << name << ' ' << order << " at " << x << ", " << y;
    EXPECT_ARRAY_EQ(outcome.code, code) << name << ' ' << order << " at " << x << ", " << y;
}

class EveryKind : public RuntimeTest, public testing::WithParamInterface<std::string> {};
// Every TEST_P of this class runs once for each name. The lambda puts the name into the test's own
// name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bessel, EveryKind, testing::Values("j", "y", "i", "k", "h1", "h2", "airy"),
                         [](const auto& test) { return test.param; });

TEST_P(EveryKind, AgreesWithMpmath) {
    // The script runs during the test and prints seven numbers for each case, which the loop below
    // reads. SOURCE_DIRECTORY must be a string literal, as it is joined to its neighbours at
    // compile time.
    std::istringstream lines(
        command_output("/usr/bin/python3 " SOURCE_DIRECTORY "/tests/solvers/bessel_reference.py " + GetParam()));
    int count = 0;
    for (double order, scale, x, y, re, im; lines >> order >> scale >> x >> y >> re >> im; ++count) {
        const auto [w, code] = evaluate(GetParam(), order, complex_array(x, y), scale);
        const Complex expected(re, im);
        EXPECT_LE(std::abs(elements(w)[0] - expected), 1e-14 * std::abs(expected))
            << "order " << order << ", scale " << scale << " at " << Complex(x, y);
        EXPECT_ARRAY_EQ(code, 0);
    }
    // The loop ends at the first item that is not a number. Stray text stops it before eof is set
    // and so fails here, as does a script that prints nothing.
    EXPECT_TRUE(lines.eof() && count > 0);
}

// Each part of every value of a table made by that script is within 4 ulps of the function's envelope, with code 0.
void expect_near_the_envelope(const std::string& file_name, int least_count) {
    std::ifstream file(SOURCE_DIRECTORY "/tests/solvers/" + file_name);
    std::string name;
    int count = 0;
    for (double order, scale, x, y, re, im, envelope; file >> name >> order >> scale >> x >> y >> re >> im >> envelope;
         ++count) {
        // Rows whose name begins with a or b hold Airy functions, which airy tells apart by a
        // selector from 0 to 3. The a rows pass their order unchanged and the b rows add 2, so b
        // with order 1 becomes selector 3.
        const bool airy_function = name[0] == 'a' || name[0] == 'b';
        const double selector = name[0] == 'b' ? order + 2 : order;
        const auto [w, code] =
            evaluate(airy_function ? "airy" : name, airy_function ? selector : order, complex_array(x, y), scale);
        const Complex value = elements(w)[0], error = value - Complex(re, im);
        // ilogb gives the binary exponent and ldexp turns it into the unit in the last place. For
        // an envelope of 0.3 the exponent is -2, the unit 2^-54 and the allowance 2^-52, about
        // 2.2e-16. Measuring against the envelope instead of the value keeps the bound meaningful
        // where an oscillating function passes through zero.
        const double allowed = 4 * std::ldexp(1.0, std::ilogb(envelope) - 52);
        EXPECT_LE(std::fabs(error.real()), allowed) << name << ' ' << order << ' ' << scale << " at " << Complex(x, y);
        EXPECT_LE(std::fabs(error.imag()), allowed) << name << ' ' << order << ' ' << scale << " at " << Complex(x, y);
        EXPECT_ARRAY_EQ(code, 0) << name << ' ' << order << ' ' << scale << " at " << Complex(x, y);
    }
    // Reading stops at the first row that does not parse, and a missing file yields no rows; the
    // count turns a missing or badly shortened table into a failure.
    EXPECT_GT(count, least_count);
}

// Every route, on a grid of orders from -34 to 200 and arguments from 1e-10 to 1e4 in every quadrant and near the
// cuts (bessel_grid.py).
TEST_F(Bessel, AgreesWithMpmathOnTheGrid) { expect_near_the_envelope("bessel_grid.txt", 3000); }

// Orders from 1e3 to 1e6 at real arguments near their turning points and away from them, both sides, scaled and
// reflected (bessel_real_large_orders.py).
TEST_F(Bessel, LargeOrdersAgreeWithTheirReferences) { expect_near_the_envelope("bessel_real_large_orders.txt", 290); }

// Values of large order, from mpmath and for 913436 from bessel_real_large_orders.py, and overflows, which are decided
// before the value is formed.
TEST_F(Bessel, LargeOrdersKeepTheirValuesOrOverflow) {
    // The signs follow from Y tending to -INFINITY at large order. H1 = J + iY gets that in its
    // imaginary part, and H2 = J - iY the opposite. At order -30000.25 the reflection J(-v) =
    // cos(v pi) J(v) - sin(v pi) Y(v) has a positive sine, so J is +INFINITY. Underflow, as in the
    // last two rows, is 0 with code 0.
    const Expected cases[] = {
        {"k", 20000, 13200, 0, 0, 1.273912179199485e41, 0},
        {"k", 1e5, 66285.60470849386, 0, 0, 5.06806571780461e-12, 0},
        {"k", 20000, 12000, 0, 0, INFINITY, 2},
        {"k", 1e6, 1e3, 0, 1, INFINITY, 2},
        {"j", 1e6, 1e6, 0, 0, 0.004473073183377774, 0},
        {"y", 1e6, 1e6, 0, 0, -0.007747590021617344, 0},
        {"j", 913436, 913435.6449646129, 0, 0, 0.0045946375221264423, 0},
        {"y", 3e4, 1.5e4, 0, 0, -INFINITY, 2},
        {"y", 1e5, 5e4, 0, 0, -INFINITY, 2},
        {"h1", 3e4, 1.5e4, 0, 0, {0, -INFINITY}, 2},
        {"h2", -3e4, 1.5e4, 0, 0, {0, INFINITY}, 2},
        {"j", -30000.25, 9000, 0, 0, INFINITY, 2},
        {"i", -30000.5, 100, 0, 0, INFINITY, 2},
        {"i", -1e5 - 0.5, 6e4, 0, 0, INFINITY, 2},
        {"j", 1e5, 5e4, 0, 0, 0, 0},
        {"i", 1e5, 5e4, 0, 0, 0, 0},
    };
    for (const Expected& expected : cases) {
        const Outcome outcome = evaluate(expected.name, expected.order, expected.x, expected.scale);
        const Array value = complex_array(expected.value.real(), expected.value.imag());
        // An infinite value cannot have a relative bound, since INFINITY - INFINITY is NaN, so it
        // is compared exactly.
        if (std::isfinite(std::abs(expected.value))) {
            EXPECT_ARRAY_NEAR(outcome.value, value, 4 * eps * std::abs(expected.value))
                << expected.name << ' ' << expected.order;
        } else {
            EXPECT_ARRAY_EQ(outcome.value, value) << expected.name << ' ' << expected.order;
        }
        EXPECT_ARRAY_EQ(outcome.code, expected.code) << expected.name << ' ' << expected.order << " at " << expected.x;
    }
}

TEST_P(EveryKind, ExtremeArgumentsGiveAValueOrACode) {
    const auto [w, code] =
        evaluate(GetParam(), 1, complex_array(row({NAN, 1, INFINITY}), row({0, -INFINITY, INFINITY})));
    EXPECT_ARRAY_EQ(w, row({NAN, NAN, NAN}));
    EXPECT_ARRAY_EQ(code, row({1, 1, 1}));
    // Three orders and two arguments, both rows, give a table with a row for each argument and a
    // column for each order. Column 3 belongs to the NaN order, hence code 1 in both rows.
    const auto [values, codes] = evaluate(GetParam(), row({0, 1e300, NAN}), row({1e300, 1e-300}));
    EXPECT_ARRAY_EQ(codes(c_p, 3), column({1, 1}));
    for (int k = 1; k <= values.size(); ++k) {
        // codes.r counts from 1 but elements from 0. A finite modulus must go with code 0, and an
        // infinity or NaN with a nonzero code.
        EXPECT_EQ(std::isfinite(std::abs(elements(values)[k - 1])), codes.r(k) == 0) << k;
    }
}

// At the doubles nearest tabulated zeros, and their neighbours, each value is right to its last digits, and the parts
// of H beside its modulus. From mpmath at those doubles; the Airy selector stands in the place of the order.
TEST_F(Bessel, ValuesNearZerosOnTheRealAxisKeepTheirDigits) {
    const struct {
        const char* name;
        double order, x, re, im;
    } cases[] = {
        {"j", 0, 2.404825557695773, -6.1087652597367304e-17, 0},
        {"j", 0, 2.4048255576957733, -2.916354544642841e-16, 0},
        {"j", 0, 2.4048255576957724, 1.6946014926954954e-16, 0},
        {"j", 0, 156.29503426853353, 2.1643678535810674e-16, 0},
        {"j", 0, 156.29503426853356, 2.030359493419529e-15, 0},
        {"j", 0, 156.2950342685335, -1.5974859227033158e-15, 0},
        {"j", 10, 171.7116629147209, 4.4035522788117677e-18, 0},
        {"j", 10, 171.71166291472093, 1.7335128320020179e-15, 0},
        {"j", 10, 171.71166291472088, -1.7247057274443947e-15, 0},
        {"j", 2.5, 12.322940970566583, -1.3762455119325308e-16, 0},
        {"j", 2.5, 12.322940970566584, -5.3736852555778154e-16, 0},
        {"j", 2.5, 12.32294097056658, 2.6211942317127545e-16, 0},
        {"j", 1, -7.015586669815619, -2.8253394094789294e-17, 0},
        {"j", 1, -7.015586669815618, 2.3830294071098501e-16, 0},
        {"j", 1, -7.01558666981562, -2.9480972890056356e-16, 0},
        {"y", 0, 0.8935769662791675, -2.3389279284062103e-17, 0},
        {"y", 0, 0.8935769662791676, 7.4246043042609693e-17, 0},
        {"y", 0, 0.8935769662791674, -1.2102460161073391e-16, 0},
        {"y", 10, 20.265984501212255, 2.3303373600851506e-16, 0},
        {"y", 10, 20.26598450121226, 8.2067757480778043e-16, 0},
        {"y", 10, 20.26598450121225, -3.5461010279075041e-16, 0},
        {"y", 0.3, 60.94820988823041, 2.3664264935693364e-17, 0},
        {"y", 0.3, 60.948209888230416, -7.0253275531804325e-16, 0},
        {"y", 0.3, 60.9482098882304, 7.4986128518943006e-16, 0},
        {"h1", 0, 5.520078110286311, -2.7522649432621831e-17, -0.3389361307570227},
        {"h1", 0, 5.5200781102863115, 2.7469320873595838e-16, -0.33893613075702267},
        {"h1", 0, 5.52007811028631, -3.2973850760120209e-16, -0.33893613075702272},
        {"airy", 0, -2.338107410459767, 2.743319340666283e-17, 0},
        {"airy", 0, -2.3381074104597666, 3.3883335360700699e-16, 0},
        {"airy", 0, -2.3381074104597674, -2.8396696679368133e-16, 0},
        {"airy", 0, -12.828776752865757, -4.2218927756021338e-16, 0},
        {"airy", 0, -12.828776752865755, -2.3189722023440981e-15, 0},
        {"airy", 0, -12.828776752865759, 1.4745936472236713e-15, 0},
        {"airy", 1, -1.018792971647471, -1.1246873724687217e-17, 0},
        {"airy", 1, -1.0187929716474708, -1.3242177414175913e-16, 0},
        {"airy", 1, -1.0187929716474713, 1.0992802669238472e-16, 0},
        {"airy", 1, -7.37217725504777, 1.0028785856694852e-16, 0},
        {"airy", 1, -7.372177255047769, -2.1410352227206416e-15, 0},
        {"airy", 1, -7.372177255047771, 2.3416109398545389e-15, 0},
        {"airy", 2, -1.173713222709128, -6.5985241890579e-17, 0},
        {"airy", 2, -1.1737132227091278, 6.7676259526611368e-17, 0},
        {"airy", 2, -1.1737132227091283, -1.9964674330776937e-16, 0},
        {"airy", 2, -26.68376142512099, 1.1708941948485678e-15, 0},
        {"airy", 2, -26.683761425120988, -3.3847397417735415e-15, 0},
        {"airy", 2, -26.683761425120995, 5.726528131470677e-15, 0},
        {"airy", 3, -2.294439682614123, 1.3050830085951109e-16, 0},
        {"airy", 3, -2.2944396826141227, 5.9406746844684768e-16, 0},
        {"airy", 3, -2.2944396826141236, -3.3305086672782559e-16, 0},
        {"airy", 3, -14.526645763485712, 3.4744223315399584e-15, 0},
        {"airy", 3, -14.52664576348571, -3.9825718836848571e-15, 0},
        {"airy", 3, -14.526645763485714, 1.0931416546764775e-14, 0},
        {"airy", 3, -12.827258309177218, 5.4547934013167413e-17, 0},
        {"j", -10.999, 7.230781047662208, 5.6366883040555938e-18, 0},
        {"j", -3.999, 1.6452464175760386, -2.5798183482503334e-18, 0},
        {"j", -10.99, 8.41347652252198, 1.9487310907586017e-17, 0},
        {"y", -10.499, 6.804138045521594, 3.6495820399971657e-18, 0},
    };
    for (const auto& [name, order, x, re, im] : cases) {
        const auto [w, code] = evaluate(name, order, x);
        const Complex value = elements(w)[0];
        // For J, Y and Airy the bound is relative to each part alone. At order 0 and
        // 2.404825557695773 the value is -6.1e-17, so the error may reach only 5.4e-32, and an
        // imaginary part expected as 0 must be exactly 0. For H the modulus 0.34 sets the bound,
        // about 3.0e-16, because its real part vanishes while its imaginary part does not.
        const double modulus = name[0] == 'h' ? std::hypot(re, im) : 0;
        EXPECT_LE(std::fabs(value.real() - re), 4 * eps * std::max(std::fabs(re), modulus))
            << name << ' ' << order << " at " << x;
        EXPECT_LE(std::fabs(value.imag() - im), 4 * eps * std::max(std::fabs(im), modulus))
            << name << ' ' << order << " at " << x;
        EXPECT_ARRAY_EQ(code, 0);
    }
}

// As the real part of the argument grows without bound, with the imaginary part fixed; NaN with code 1 where no limit
// exists.
TEST_F(Bessel, InfiniteArgumentsGiveTheirLimits) {
    const Expected cases[] = {
        {"j", 0, INFINITY, 0, 0, 0, 0},           {"j", -2.5, -INFINITY, 3, 0, 0, 0},
        {"y", 1, INFINITY, 0, 1, 0, 0},           {"y", 0.5, -INFINITY, 0, 0, 0, 0},
        {"h1", 2, INFINITY, -1, 0, 0, 0},         {"h2", 2, -INFINITY, 1, 1, 0, 0},
        {"i", 1, INFINITY, 0, 0, INFINITY, 0},    {"i", 3, -INFINITY, 0, 0, -INFINITY, 0},
        {"i", 0.5, -INFINITY, 2, 1, 0, 0},        {"i", 0.5, -INFINITY, 0, 0, NAN, 1},
        {"i", 1, INFINITY, 1, 0, NAN, 1},         {"k", 0, INFINITY, 0, 0, 0, 0},
        {"k", 0, INFINITY, 0, 1, 0, 0},           {"k", 0, -INFINITY, 0, 1, 0, 0},
        {"k", 0, -INFINITY, 0, 0, NAN, 1},        {"airy", 0, INFINITY, 0, 0, 0, 0},
        {"airy", 1, INFINITY, 5, 0, 0, 0},        {"airy", 2, INFINITY, 0, 0, INFINITY, 0},
        {"airy", 3, INFINITY, 0, 0, INFINITY, 0}, {"airy", 2, INFINITY, 1, 0, NAN, 1},
        {"airy", 0, -INFINITY, 0, 0, 0, 0},       {"airy", 2, -INFINITY, 0, 0, 0, 0},
        {"airy", 1, -INFINITY, 0, 0, NAN, 1},     {"airy", 0, -INFINITY, 1, 0, NAN, 1},
        {"j", 0, 1, INFINITY, 0, NAN, 1},         {"j", 0, NAN, 0, 0, NAN, 1},
    };
    for (const Expected& expected : cases) expect_outcome(expected);
}

// Far beyond the argument an order makes J and I underflow and Y, K and H overflow, off the real axis too.
TEST_F(Bessel, HugeOrdersUnderflowOrOverflow) {
    // An overflowing value goes into one part only, with the other 0: the real part for Y and K,
    // the imaginary part for H.
    const Expected cases[] = {
        {"j", 2e6, 1e5, 0, 0, 0, 0},
        {"j", 2e6, 1e5, 1, 0, 0, 0},
        {"j", -2e6, 3, -4, 1, 0, 0},
        {"i", 2e6, 1e5, 1, 0, 0, 0},
        {"i", 5e6, -1e6, 1e3, 1, 0, 0},
        {"y", 2e6, 1e5, 1, 0, -INFINITY, 2},
        {"y", 1e7, -2, 3, 1, -INFINITY, 2},
        {"k", 2e6, 1e5, 1, 0, INFINITY, 2},
        {"k", -3e6, -1e5, -1e4, 1, INFINITY, 2},
        {"h1", 2e6, 1e5, 0, 0, {0, -INFINITY}, 2},
        {"h2", 2e6, 1, 1, 1, {0, INFINITY}, 2},
    };
    for (const Expected& expected : cases) expect_outcome(expected);
}

// Beyond orders of a few thousand, against mpmath where it converges, and by the Wronskians
// z (I(v) K(v + 1) + I(v + 1) K(v)) = 1 and z (J(v + 1) Y(v) - J(v) Y(v + 1)) = 2 / pi where the values are within
// the range of a double: beyond the turning points and at them, and for I and K near the imaginary axis.
TEST_F(Bessel, LargeOrdersAtComplexArguments) {
    const Complex reference(-4.572563080988402e227, -1.210941536365068e227);
    EXPECT_LE(std::abs(elements(besseli(8000, complex_array(5600, 56)))[0] - reference), 2 * eps * std::abs(reference));
    for (const double nu : {8000.0, -8000.25, 30000.5, 1e5, 1e6}) {
        const double n = std::fabs(nu);
        const Array beyond = complex_array(row({1.5 * n, n}), row({3, nu < 0 ? 3.0 : 1.0}));
        const Array axis = complex_array(5, -1.5 * n);
        const auto j = [&](double v) { return besselj(v, beyond); };
        const auto y = [&](double v) { return bessely(v, beyond); };
        // Within this loop i and k are functions, and i hides the imaginary unit of that name.
        const auto i = [&](double v) { return besseli(v, axis); };
        const auto k = [&](double v) { return besselk(v, axis); };
        const Array jy = times(beyond, times(j(nu + 1), y(nu)) - times(j(nu), y(nu + 1)));
        const Array ik = times(axis, times(i(nu), k(nu + 1)) + times(i(nu + 1), k(nu)));
        // The identities need no reference values. Each product pairs neighbouring orders, so an
        // error in one of the four values shows in the result.
        EXPECT_ARRAY_NEAR(jy, 2 / std::numbers::pi * ones(1, 2), 1e-14) << nu;
        EXPECT_ARRAY_NEAR(ik, 1, 1e-14) << nu;
    }
}

// Where the value passes the range of a double it is infinite with code 2, and where even its envelope falls below
// the least subnormal number it is 0 with code 0, each decided from the logarithm of the magnitude.
TEST_F(Bessel, LargeOrdersOverflowOrUnderflowOffTheAxis) {
    const struct {
        const char* name;
        double order, x, y, code;
    } cases[] = {
        {"y", 7000, 3000, 10, 2}, {"i", 7000, 9000, 50, 2}, {"h1", 7000, 3000, 10, 2},    {"k", 7000, 2500, 900, 2},
        {"j", 7000, 3000, 10, 0}, {"k", 7000, 9000, 50, 0}, {"i", 20000, -5000, 3000, 0},
    };
    for (const auto& [name, order, x, y, code] : cases) {
        const auto [w, ierr] = evaluate(name, order, complex_array(x, y));
        // Only the modulus is compared, so an infinity may stand in either part and have either
        // sign, unlike in the exact tables above.
        const double modulus = std::abs(elements(w)[0]);
        EXPECT_EQ(modulus, code == 2 ? INFINITY : 0) << name << ' ' << order << " at " << Complex(x, y);
        EXPECT_ARRAY_EQ(ierr, code) << name << ' ' << order << " at " << Complex(x, y);
    }
}

TEST_F(Bessel, WronskiansHold) {
    const Array z = complex_array(row({0.2, 7, 90, -3, 2, -5}), row({0, 0, 0, 0, 1.5, -0.5}));
    const auto wronskian = [&](auto f, auto g, double nu, double sign) {
        return times(z, times(f(nu + 1), g(nu)) + sign * times(f(nu), g(nu + 1)));
    };
    const auto j = [&](double nu) { return besselj(nu, z); };
    const auto y = [&](double nu) { return bessely(nu, z); };
    const auto i = [&](double nu) { return besseli(nu, z); };
    const auto k = [&](double nu) { return besselk(nu, z); };
    for (const double nu : {0.0, -1.25, 2.5, 17.0}) {
        EXPECT_ARRAY_NEAR(wronskian(j, y, nu, -1), 2 / std::numbers::pi * ones(1, 6), 1e-12) << nu;
        EXPECT_ARRAY_NEAR(wronskian(i, k, nu, 1), ones(1, 6), 1e-11) << nu;
    }
}

TEST_F(Bessel, LimitsAndFailuresHaveTheirSignAndCode) {
    // An infinity at argument 0 is the function's own limit and has code 0; at the nonzero
    // arguments here it means overflow and has code 2. Y of order -1 is minus Y of order 1, so it
    // tends to +INFINITY, and at 2^-400 it is 2 / (pi 2^-400) = 2^401 / pi. In the last row J is
    // close to 0.4473 / 1000, the cube root of the order being 1000.
    const struct {
        const char* name;
        double order, x, value, code;
    } cases[] = {
        {"j", 0, 0, 1, 0},
        {"j", -2, 0, 0, 0},
        {"j", -0.5, 0, INFINITY, 0},
        {"i", -1.5, 0, -INFINITY, 0},
        {"y", 0.5, 0, -INFINITY, 0},
        {"y", -1, 0, INFINITY, 0},
        {"y", -1.75, 0, -INFINITY, 0},
        {"y", -2.5, 0, 0, 0},
        {"k", -2, 0, INFINITY, 0},
        {"h2", 1, 0, NAN, 0},
        {"y", -1, 0x1p-400, 0x1p401 / std::numbers::pi, 0},
        {"y", 200, 0.1, -INFINITY, 2},
        {"y", -100001, 1, INFINITY, 2},
        {"i", -0.5, 1000, INFINITY, 2},
        {"i", 1, -1e5, -INFINITY, 2},
        {"k", 1, 1e300, 0, 0},
        {"j", 1e9, 1e9, 4.473073183964665e-4, 0},
    };
    for (const auto& [name, order, x, value, code] : cases) {
        const Outcome outcome = evaluate(name, order, x);
        EXPECT_ARRAY_NEAR(outcome.value, value, 1e-15) << name << ' ' << order << ' ' << x;
        EXPECT_ARRAY_EQ(outcome.code, code) << name << ' ' << order << ' ' << x;
    }
    EXPECT_ARRAY_EQ(besselj(1, 2, 2), NaN);
}

TEST_F(Bessel, RealValuesHaveNoImaginaryPart) {
    for (const Array& w : {besselj(3, -2), besselj(2, complex_array(-1e300, 0)), besseli(2, -2e4, 1), airy(-1e5)}) {
        EXPECT_FALSE(w.isc());
    }
    // At -1 the order 0.5 brings in the factor sqrt(-1), so the result is i times the value at 1,
    // which is sqrt(2 / pi) sin(1) = 0.6714.
    EXPECT_ARRAY_NEAR(besselj(0.5, row({1, -1})), 0.6713967071418031 * complex_array(row({1, 0}), row({0, 1})), 1e-15);
}

TEST_F(Bessel, SeveralOrdersGiveATable) {
    // Each order gets a column and each element of the argument a row, taken column by column: 1,
    // 0, 3, 4. Column 2 therefore holds order 1.
    const Array table = besselj(row({0, 1, 2}), sparse(matrix({{1, 3}, {0, 4}})));
    EXPECT_EQ(sizes(table), (std::vector{4, 3}));
    EXPECT_ARRAY_EQ(table(c_p, 2), besselj(1, column({1, 0, 3, 4})));
    EXPECT_EQ(sizes(bessely(0, counting({2, 3, 2}))), (std::vector{2, 3, 2}));
    EXPECT_ARRAY_EQ(besselk(0, nop_M), nop_M);
    // The first selector settles what the row may hold: 1.5 is cut to 1 and 0 is accepted, but 2
    // after them gives NaN. When 2 comes first, one value is returned and the 3 adds nothing.
    EXPECT_ARRAY_EQ(airy(row({1.5, 0, 2}), 2), row({airy(1, 2).r(), airy(2).r(), NAN}));
    EXPECT_ARRAY_EQ(airy(row({2, 3}), 2), airy(2, 2));
}

TEST_F(Bessel, ShortFormsSupplyTheDefaults) {
    Array w, second;
    besselh(1, 2, i_o, w, second);
    EXPECT_ARRAY_EQ(w, complex_array(bessel(1, 2), bessely(1, 2)));
    // With three arguments the middle one is the kind. H2 is the conjugate of H1 for a real order
    // and a positive argument.
    EXPECT_ARRAY_EQ(besselh(1, 2, 2), conj(besselh(1, 2)));
    bessela(1, 2, i_o, w, second);
    EXPECT_ARRAY_EQ(w, besselj(1, 2));
    EXPECT_ARRAY_NEAR(second, 52 * std::log10(2.0), 1e-15);
}

TEST_F(Bessel, RefusesBadOrdersAndSelectors) {
    EXPECT_FAILS(besselj(i, 1), "bessel: nu must be real");
    EXPECT_FAILS(besselh(1, 3, 1), "besselh: k must be 1 or 2");
    EXPECT_FAILS(airy(4, 1), "airy: k must be 0,1,2,3");
    EXPECT_FAILS(besselj(ones(50000, 1), ones(50000, 1)), "Out of memory!");
    // An empty scale is not reported like the errors above: it ends the process, so the check
    // needs its own macro.
    EXPECT_ENDS_PROCESS(besselj(1, 1, nop_M), "matrix is empty");
}

}  // namespace
