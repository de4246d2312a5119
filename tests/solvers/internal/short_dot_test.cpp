// The step for the dot product of short vectors beside the general path.
#include <cmath>
#include <limits>

#include "solvers/special/vector_products.h"
#include "tests/support/fixture.h"

namespace {

using ShortDot = RuntimeTest;

constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;

// The cases marked true are real vectors of 2 to 256 elements, rows and columns mixed, text and
// masks included. All others must come back empty, so that the general path takes them.
TEST_F(ShortDot, ServesOrHandsOverWithTheBitsOfTheGeneralPath) {
    const struct {
        const char* what;
        Array a, b;
        bool within_reach;
    } cases[] = {
        {"columns of three", random_matrix(3, 1), random_matrix(3, 1), true},
        {"a row and a column", random_matrix(1, 5), random_matrix(5, 1), true},
        {"negative zeros", column({-0.0, -0.0}), column({1, 1}), true},
        {"cancelling", row({1e16, 1, -1e16}), row({1, 1, 1}), true},
        {"NaN and Inf", row({nan, 1, inf}), row({1, 0, 2}), true},
        {"Inf times zero", row({inf, 1}), row({0, 1}), true},
        {"text", TM("abc"), TM("xyz"), true},
        {"masks", mask(row({1, 0, 1})), mask(row({1, 1, 1})), true},
        {"named", named("a", row({1, 2})), named("b", row({3, 4})), true},
        {"256 elements", random_matrix(256, 1), random_matrix(256, 1), true},
        {"257 elements", random_matrix(257, 1), random_matrix(257, 1), false},
        {"one element", -0.0, 2, false},
        {"a matrix", random_matrix(2, 2), random_matrix(2, 2), false},
        {"pages", reshape(colon(1, 3), 1, 1, 3), reshape(colon(1, 3), 1, 1, 3), false},
        {"complex", complex_array(row({1, 2}), row({3, 4})), row({1, 1}), false},
        {"sparse", sparse(row({1, 0, 2})), row({1, 1, 1}), false},
    };
    for (const auto& [what, a, b, within_reach] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(short_dot(a, b).has_value(), within_reach);
        // The short step must not show in the result, whichever way was taken. Negative zeros tell
        // where a sum starts: from +0 it ends as +0, from the first product as -0. The cancelling
        // case tells the order and precision of the additions: 1e16 + 1 rounds to 1e16 in double,
        // so summing from the left gives 0 and not 1.
        EXPECT_TRUE(identical(dot(a, b), dot(a, b, zero_M)));
    }
}

TEST_F(ShortDot, LeavesVectorsOfOtherLengthsToTheGeneralPath) {
    const Array a = named("a", row({1, 2, 3})), b = named("b", row({1, 2}));
    // Unequal lengths are handed over in silence; the error, with both names, comes from dot.
    EXPECT_FALSE(short_dot(a, b));
    EXPECT_FAILS(dot(a, b), ".*: wrong dimensions of: a, b");
}

}  // namespace
