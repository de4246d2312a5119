// The loading of the module of ball arithmetic behind the Bessel functions.
#include "platform/library.h"
#include "solvers/special/bessel_value.h"
#include "tests/support/fixture.h"

namespace {

using BesselModule = RuntimeTest;

TEST_F(BesselModule, AMissingModuleIsReportedAndTheRealAxisGoesOn) {
    const std::string missing = "/nonexistent/libarxrun32_arb.so";
    // The reason for the failure is worded by the platform, so the expected message is built from
    // the text that Library gives for the same path.
    const std::string message =
        "Cannot load the module of the Bessel functions: " + platform::Library(missing).problem();
    const BesselFunction j0{BesselKind::j, 0, false};
    EXPECT_REPORTS(EXPECT_FALSE(bessel_by_module(missing, j0, {1, 1})), message);
    // After the failed attempt the same function and point must still work with the module that
    // exists.
    EXPECT_TRUE(bessel_by_module(BUILD_DIRECTORY "/lib/libarxrun32_arb.so", j0, {1, 1}));
    EXPECT_NEAR(bessel_on_real_axis(j0, 1)->real(), 0.7651976865579666, 1e-16);
}

}  // namespace
