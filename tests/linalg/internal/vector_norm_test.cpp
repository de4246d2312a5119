// The step for the 2-norm of a vector beside the general path.
#include <cfloat>
#include <cmath>
#include <limits>

#include "linalg/norm.h"
#include "tests/support/fixture.h"

namespace {

using VectorNorm = RuntimeTest;

constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;

TEST_F(VectorNorm, ServesOrHandsOverWithTheBitsOfTheGeneralPath) {
    // The step can serve when the sum of squares is a finite normal number: 3 and 4 give 25,
    // whereas 1e-200 squares to 0 and 1e200 to infinity. Zeros are handed over too, as their sum
    // looks just like an underflow.
    const struct {
        const char* what;
        Array x;
        bool within_reach;
    } cases[] = {
        {"a column of three", random_matrix(3, 1), true},
        {"a long row", random_matrix(1, 1000), true},
        {"a negative scalar", -3, true},
        {"text", TM("abc"), true},
        {"a mask", mask(row({1, 0, 1})), true},
        {"named", named("x", row({3, 4})), true},
        {"the smallest normal sum", column({std::sqrt(DBL_MIN), 0}), true},
        {"zeros", column({0, -0.0}), false},
        {"an underflow", column({1e-200, 1e-200}), false},
        {"an overflow", column({1e200, 1e200}), false},
        {"NaN", row({1, nan}), false},
        {"Inf", row({-inf, 1}), false},
        {"a matrix", random_matrix(2, 2), false},
        {"pages", reshape(colon(1, 3), 1, 1, 3), false},
        {"complex", complex_array(row({3, 0}), row({0, 4})), false},
        {"sparse", sparse(row({3, 0, 4})), false},
    };
    for (const auto& [what, x, within_reach] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(plain_vector_norm(x).has_value(), within_reach);
        // Empties the list of errors, so that the next reading holds those of the general path
        // alone.
        take_errors();
        const Array general = norm(x, 2);
        const std::vector<std::string> general_errors = take_errors();
        // norm without a second argument has to agree whether the step served or declined, both in
        // its result and in the errors it leaves.
        EXPECT_TRUE(identical(norm(x), general));
        EXPECT_EQ(take_errors(), general_errors);
    }
}

}  // namespace
