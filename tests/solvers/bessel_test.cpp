// The Bessel and Airy functions.
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "tests/support/fixture.h"

namespace {

using Bessel = RuntimeTest;
using Complex = std::complex<double>;

struct Outcome {
    Array value, code;
};

// The function named j, y, i, k, h1, h2 or airy, whose selector stands in the place of the order.
Outcome evaluate(const std::string& name, const Array& nu, const Array& z, const Array& scale = 0) {
    Array w, code;
    if (name == "j") besselj(nu, z, scale, i_o, w, code);
    if (name == "y") bessely(nu, z, scale, i_o, w, code);
    if (name == "i") besseli(nu, z, scale, i_o, w, code);
    if (name == "k") besselk(nu, z, scale, i_o, w, code);
    if (name[0] == 'h') besselh(nu, name[1] - '0', z, scale, i_o, w, code);
    if (name == "airy") airy(nu, z, i_o, w, code);
    return {w, code};
}

class EveryKind : public RuntimeTest, public testing::WithParamInterface<std::string> {};
INSTANTIATE_TEST_SUITE_P(Bessel, EveryKind, testing::Values("j", "y", "i", "k", "h1", "h2", "airy"),
                         [](const auto& test) { return test.param; });

TEST_P(EveryKind, AgreesWithMpmath) {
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
    EXPECT_TRUE(lines.eof() && count > 0);
}

// Every route, on a grid of orders from -34 to 200 and arguments from 1e-10 to 1e4 in every quadrant and near the
// cuts: each part is within 4 ulps of the function's envelope (bessel_grid.py).
TEST_F(Bessel, AgreesWithMpmathOnTheGrid) {
    std::ifstream file(SOURCE_DIRECTORY "/tests/solvers/bessel_grid.txt");
    std::string name;
    int count = 0;
    for (double order, scale, x, y, re, im, envelope; file >> name >> order >> scale >> x >> y >> re >> im >> envelope;
         ++count) {
        const bool airy_function = name[0] == 'a' || name[0] == 'b';
        const double selector = name[0] == 'b' ? order + 2 : order;
        const auto [w, code] =
            evaluate(airy_function ? "airy" : name, airy_function ? selector : order, complex_array(x, y), scale);
        const Complex value = elements(w)[0], error = value - Complex(re, im);
        const double allowed = 4 * std::ldexp(1.0, std::ilogb(envelope) - 52);
        EXPECT_LE(std::fabs(error.real()), allowed) << name << ' ' << order << ' ' << scale << " at " << Complex(x, y);
        EXPECT_LE(std::fabs(error.imag()), allowed) << name << ' ' << order << ' ' << scale << " at " << Complex(x, y);
        EXPECT_ARRAY_EQ(code, 0);
    }
    EXPECT_GT(count, 3000);
}

TEST_P(EveryKind, ExtremeArgumentsGiveAValueOrACode) {
    const auto [w, code] = evaluate(GetParam(), 1, complex_array(row({NAN, INFINITY, 1}), row({0, 0, -INFINITY})));
    EXPECT_ARRAY_EQ(w, row({NAN, NAN, NAN}));
    EXPECT_ARRAY_EQ(code, row({1, 1, 1}));
    const auto [values, codes] = evaluate(GetParam(), row({0, 1e300, NAN}), row({1e300, 1e-300}));
    EXPECT_ARRAY_EQ(codes(c_p, 3), column({1, 1}));
    for (int k = 1; k <= values.size(); ++k) {
        EXPECT_EQ(std::isfinite(std::abs(elements(values)[k - 1])), codes.r(k) == 0) << k;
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
        {"j", 1e9, 1e9, NAN, 5},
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
    EXPECT_ARRAY_NEAR(besselj(0.5, row({1, -1})), 0.6713967071418031 * complex_array(row({1, 0}), row({0, 1})), 1e-15);
}

TEST_F(Bessel, SeveralOrdersGiveATable) {
    const Array table = besselj(row({0, 1, 2}), sparse(matrix({{1, 3}, {0, 4}})));
    EXPECT_EQ(sizes(table), (std::vector{4, 3}));
    EXPECT_ARRAY_EQ(table(c_p, 2), besselj(1, column({1, 0, 3, 4})));
    EXPECT_EQ(sizes(bessely(0, counting({2, 3, 2}))), (std::vector{2, 3, 2}));
    EXPECT_ARRAY_EQ(besselk(0, nop_M), nop_M);
    EXPECT_ARRAY_EQ(airy(row({1.5, 0, 2}), 2), row({airy(1, 2).r(), airy(2).r(), NAN}));
    EXPECT_ARRAY_EQ(airy(row({2, 3}), 2), airy(2, 2));
}

TEST_F(Bessel, ShortFormsSupplyTheDefaults) {
    Array w, second;
    besselh(1, 2, i_o, w, second);
    EXPECT_ARRAY_EQ(w, complex_array(bessel(1, 2), bessely(1, 2)));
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
    EXPECT_ENDS_PROCESS(besselj(1, 1, nop_M), "matrix is empty");
}

}  // namespace
