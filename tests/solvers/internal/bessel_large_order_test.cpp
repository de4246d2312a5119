// The asymptotic expansions in the order: they vouch for every value of large order on the real axis that a double
// holds, so that none of them is left to ball arithmetic, which takes milliseconds for each.
#include <cmath>

#include "solvers/special/bessel_value.h"
#include "tests/support/fixture.h"

namespace {

TEST(BesselLargeOrder, TheExpansionsServeTheWholeRealAxis) {
    const BesselKind kinds[] = {BesselKind::j, BesselKind::y,        BesselKind::i,
                                BesselKind::k, BesselKind::hankel_1, BesselKind::hankel_2};
    int count = 0;
    for (const double order : {1000.0, -1234.5, 1e4 + 0.25, 1e5, -3e5, 1e6, 2e7}) {
        for (const BesselKind kind : kinds) {
            for (const bool scaled : {false, true}) {
                // Arguments from 1/20 to 20 times the order, more densely near it, on both sides of 0.
                for (int n = -120; n <= 120; ++n) {
                    const double ratio = std::exp(std::sinh(n / 40.0) / 3.4);
                    for (const double side : {1.0, -1.0}) {
                        const double x = side * ratio * std::fabs(order);
                        EXPECT_TRUE(bessel_of_large_order({kind, order, scaled}, x))
                            << static_cast<int>(kind) << ' ' << order << ' ' << scaled << " at " << x;
                        ++count;
                    }
                }
            }
        }
    }
    EXPECT_GT(count, 20000);
}

TEST(BesselLargeOrder, SmallerOrdersAndTheAiryFunctionsAreLeftToTheOtherRoutes) {
    EXPECT_FALSE(bessel_of_large_order({BesselKind::j, 999.5, false}, 1000));
    EXPECT_FALSE(bessel_of_large_order({BesselKind::airy_ai, 1, false}, 1e4));
    EXPECT_FALSE(bessel_of_large_order({BesselKind::k, 2000, false}, 0));
    EXPECT_FALSE(bessel_of_large_order({BesselKind::k, 2000, false}, INFINITY));
}

}  // namespace
