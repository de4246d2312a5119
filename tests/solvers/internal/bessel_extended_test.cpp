// The extended-precision exponential of the complex Bessel route against the C library's, whose reduction of the
// angle is independent of ours.
#include "solvers/special/complex/extended.h"

#include <gtest/gtest.h>

#include <complex>

namespace {

using namespace arraxis::complex_bessel;

TEST(BesselExtended, ExponentialAgreesOnEveryQuadrantAndNearTheTurns) {
    // Angles on both sides of whole and half quarter turns, negative ones included, and far out along the axis.
    const Real quarter = pi / 2;
    for (const Real turns : {0.0L, 1.0L, 2.0L, 3.0L, 4.0L, -1.0L, -2.0L, -3.0L, -5.0L, 0.5L, -0.5L, 2.5L, -3.5L, 1e5L,
                             -1e5L, 6e8L, -6e8L}) {
        for (const Real offset : {0.0L, 1e-15L, -1e-15L, 0.3L, -0.3L}) {
            for (const Real x : {0.0L, -1.5L, 7.25L}) {
                const Complex z(x, turns * quarter + offset);
                const Complex ours = exponential(z), theirs = std::exp(z);
                EXPECT_LE(std::abs(ours - theirs), 16 * roundoff * std::abs(theirs))
                    << "at " << x << " + i " << z.imag();
            }
        }
    }
}

}  // namespace
