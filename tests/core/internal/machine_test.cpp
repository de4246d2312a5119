/*
 * Ties the d1mach and i1mach constants to one another through ldexp, so a wrong entry shows as a
 * disagreement, and checks that numbers out of range are reported and give 0.
 */
#include "core/machine.h"

#include <cmath>

#include "tests/support/fixture.h"

namespace {

using Machine = RuntimeTest;

TEST_F(Machine, TheNumberedConstantsDescribeOneArithmetic) {
    EXPECT_EQ(d1mach(1), std::ldexp(0.5, i1mach(15)));
    EXPECT_EQ(d1mach(2), std::ldexp(1 - d1mach(3), i1mach(16)));
    EXPECT_EQ(d1mach(4), std::ldexp(2, -i1mach(14)));
    EXPECT_EQ(d1mach(5), std::log10(2.0));
    EXPECT_REPORTS(EXPECT_EQ(d1mach(8), 0), "d1mach: i out of range");
    EXPECT_REPORTS(EXPECT_EQ(i1mach(1), 0), "i1mach: i out of range");
}

}  // namespace
