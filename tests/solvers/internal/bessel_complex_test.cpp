// The double-precision route of the Bessel and Airy functions against mpmath, on the grid of bessel_grid.py.
#include "solvers/special/bessel_complex.h"
#include "solvers/special/bessel_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Complex = std::complex<double>;

struct GridPoint {
    BesselFunction function;
    Complex z, value;
    double envelope;
};

std::vector<GridPoint> table(const std::string& file_name) {
    std::ifstream file(SOURCE_DIRECTORY "/tests/solvers/" + file_name);
    std::vector<GridPoint> points;
    std::string name;
    double order, scale, x, y, re, im, envelope;
    while (file >> name >> order >> scale >> x >> y >> re >> im >> envelope) {
        const auto kind = name == "j"      ? BesselKind::j
                          : name == "y"    ? BesselKind::y
                          : name == "i"    ? BesselKind::i
                          : name == "k"    ? BesselKind::k
                          : name == "h1"   ? BesselKind::hankel_1
                          : name == "h2"   ? BesselKind::hankel_2
                          : name[0] == 'a' ? BesselKind::airy_ai
                                           : BesselKind::airy_bi;
        points.push_back({{kind, order, scale == 1}, {x, y}, {re, im}, envelope});
    }
    return points;
}

// The spacing of the doubles at x.
double ulp(double x) { return std::ldexp(1.0, std::ilogb(x) - 52); }

std::string describe(const GridPoint& point) {
    std::ostringstream text;
    text.precision(17);
    text << "kind " << static_cast<int>(point.function.kind) << " order " << point.function.order << " scaled "
         << point.function.scaled << " at " << point.z;
    return text.str();
}

// Where the route gives a value, its error is within its own bound and within 4 ulps of the envelope in each part.
// The number of values given.
int served_within_bounds(const std::vector<GridPoint>& points) {
    int served = 0;
    for (const GridPoint& point : points) {
        const auto value = bessel_in_double(point.function, point.z);
        if (!value) continue;
        ++served;
        const auto estimate = bessel_estimate_in_double(point.function, point.z);
        const Complex error = *value - point.value;
        const double allowed = 4 * ulp(point.envelope);
        EXPECT_LE(std::fabs(error.real()), allowed) << describe(point) << ": " << *value << " for " << point.value;
        EXPECT_LE(std::fabs(error.imag()), allowed) << describe(point) << ": " << *value << " for " << point.value;
        // The reference is rounded too.
        const double reference_rounding = 0x1p-53 * (std::fabs(point.value.real()) + std::fabs(point.value.imag()));
        EXPECT_LE(std::abs(error), estimate->error + reference_rounding) << describe(point);
    }
    return served;
}

// The route serves most of the grid; the rest goes to ball arithmetic, at a thousand times the cost.
TEST(BesselInDouble, IsWithinItsBoundAndFourUlpsOfTheEnvelope) {
    const std::vector<GridPoint> points = table("bessel_grid.txt");
    ASSERT_GT(points.size(), 3000u);
    const int served = served_within_bounds(points);
    EXPECT_GE(served, 0.94 * points.size()) << served << " of " << points.size();
}

// Orders from 20 to 1000, near their turning points and far from them; Debye's expansions serve most.
TEST(BesselInDouble, LargeOrdersAreWithinTheirBound) {
    const std::vector<GridPoint> points = table("bessel_large_orders.txt");
    ASSERT_GT(points.size(), 150u);
    const int served = served_within_bounds(points);
    EXPECT_GE(served, 0.8 * points.size()) << served << " of " << points.size();
}

// Orders from 10 to 50 a few units off the real axis, from half the order to twice it and beyond, where the
// recurrences of K and of the ratios of I oscillate, and Olver's bounds of Hankel's expansions are wide; the route
// serves nearly all of them.
TEST(BesselInDouble, ModerateOrdersOffTheAxisAreWithinTheirBound) {
    const std::vector<GridPoint> points = table("bessel_band.txt");
    ASSERT_EQ(points.size(), 1440u);
    const int served = served_within_bounds(points);
    EXPECT_GE(served, 0.97 * points.size()) << served << " of " << points.size();
}

// Near the turning points of orders from 20 to the thousands, against ball arithmetic, which vouches for its last bit.
// Below a thousand the expansions take more terms, and serve where the recurrences from small orders lose too much.
TEST(BesselInDouble, TurningPointsOfLargeOrdersAreWithinTheirBound) {
    const std::string module = BUILD_DIRECTORY "/lib/libarxrun32_arb.so";
    // J and Y at v x, and I and K at v x turned to the imaginary axis, where their turning points lie; there K decays
    // like e^-Re z beside J and Y, from which it comes, and so is given where Re z is small.
    for (const double order : {20.0, 100.0, 333.3, 1000.0, 2500.5, 8000.0}) {
        for (const Complex x : {Complex(1, 0.001), Complex(0.997, 0.0004), Complex(1.004, 0.002)}) {
            const Complex turned(1 / order, x.real());
            for (const auto& [kind, ratio] : {std::pair{BesselKind::j, x},
                                              {BesselKind::y, x},
                                              {BesselKind::i, turned},
                                              {BesselKind::k, std::conj(turned)}}) {
                const bool scaled = kind == BesselKind::y || kind == BesselKind::k;
                const GridPoint point{{kind, order, scaled}, order * ratio, {}, 0};
                const auto estimate = bessel_estimate_in_double(point.function, point.z);
                ASSERT_TRUE(estimate && bessel_in_double(point.function, point.z)) << describe(point);
                const Complex error = estimate->value - *bessel_by_module(module, point.function, point.z);
                EXPECT_LE(std::abs(error), estimate->error) << describe(point);
                EXPECT_LE(std::abs(error), 4 * ulp(estimate->envelope)) << describe(point);
            }
        }
    }
}

// Orders near 0 at moderate arguments, off the real axis, stay in double precision.
TEST(BesselInDouble, ServesModerateArguments) {
    for (const BesselKind kind :
         {BesselKind::j, BesselKind::y, BesselKind::i, BesselKind::k, BesselKind::hankel_1, BesselKind::hankel_2}) {
        for (const double order : {0.0, 1.0, 2.5, -0.3}) {
            for (const Complex z :
                 {Complex(0.5, 0.2), Complex(3, -4), Complex(-7, 1), Complex(40, 15), Complex(-60, -2)}) {
                EXPECT_TRUE(bessel_in_double({kind, order, false}, z).has_value())
                    << static_cast<int>(kind) << ' ' << order << ' ' << z;
            }
        }
    }
    for (const BesselKind kind : {BesselKind::airy_ai, BesselKind::airy_bi}) {
        for (const Complex z : {Complex(0.5, 0.2), Complex(3, -4), Complex(-7, 1), Complex(20, 15)}) {
            EXPECT_TRUE(bessel_in_double({kind, 0, false}, z).has_value()) << z;
            EXPECT_TRUE(bessel_in_double({kind, 1, false}, z).has_value()) << z;
        }
    }
}

}  // namespace
