// The engine's step for short operands beside its frame.
#include <cmath>
#include <limits>

#include "arith/engine/operation.h"
#include "tests/support/fixture.h"

namespace {

using ShortOperands = RuntimeTest;

constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;

TEST_F(ShortOperands, GiveTheBitsOfTheFrame) {
    const Array specials = column({nan, -0.0, inf}), numbers = column({-1.5, 0.0, 2});
    // The flag within_reach says whether the short step may take the pair at all: full real
    // operands with one to sixteen elements. Seventeen elements, complex, sparse or empty operands
    // belong to the frame.
    const struct {
        const char* what;
        Array a, b;
        bool within_reach;
    } pairs[] = {
        {"columns of three", random_matrix(3, 1), random_matrix(3, 1), true},
        {"specials", specials, numbers, true},
        {"a column and a scalar", specials, -0.0, true},
        {"a scalar and a column", 2, specials, true},
        {"squares", random_matrix(3, 3), random_matrix(3, 3), true},
        {"named", named("x", numbers), named("y", specials), true},
        {"text", TM("abc"), TM("abd"), true},
        {"masks", mask(row({1, 0, 1})), mask(row({1, 1, 0})), true},
        {"sixteen elements", random_matrix(4, 4), random_matrix(4, 4), true},
        {"pages", reshape(colon(1, 8), 2, 2, 2), 3, true},
        {"seventeen elements", random_matrix(1, 17), random_matrix(1, 17), false},
        {"a scalar and seventeen", 2, random_matrix(17, 1), false},
        {"complex", complex_array(numbers, numbers), numbers, false},
        {"sparse", sparse(numbers), numbers, false},
        {"empty", Array(0, 0, 0), 1, false},
    };
    // Power, sqrt and log can leave the real numbers for a negative operand, as sqrt(-1.5) does,
    // so the step declines them whatever the values are.
    const struct {
        Op code;
        bool has_domain, takes_one;
    } operations[] = {
        {Op::plus, false, false}, {Op::minus, false, false}, {Op::times, false, false}, {Op::rdivide, false, false},
        {Op::lt, false, false},   {Op::eq, false, false},    {Op::max_2, false, false}, {Op::atan2, false, false},
        {Op::power, true, false}, {Op::sin, false, true},    {Op::uminus, false, true}, {Op::sqrt, true, true},
        {Op::log, true, true},
    };
    for (const auto& [what, a, b, within_reach] : pairs) {
        for (const auto& [code, has_domain, takes_one] : operations) {
            SCOPED_TRACE(std::string(what) + " " + op_name(code));
            const Array& second = takes_one ? zero_M : b;
            // Operations on one operand replace b by zero_M, so the pair of 2 and a column turns
            // into two scalars under sin, and the step does not serve those.
            const bool scalars = a.size() == 1 && second.size() == 1;
            EXPECT_EQ(short_operands_served(code, a, second), within_reach && !has_domain && !scalars);
            // This holds for pairs that the step declines too, since op_core must give the same
            // bits whichever way it goes.
            EXPECT_TRUE(identical(op_core(code, a, second), op_in_general(code, a, second)));
        }
    }
}

// An operation on one operand takes its sizes from the other operand as any operation does, and a scalar expands
// to them, whether the step or the frame computes it.
TEST_F(ShortOperands, AScalarExpandsUnderAnOperationOnOneOperand) {
    for (const Op code : {Op::uminus, Op::abs, Op::sin, Op::exp}) {
        // Three elements are within the step's limit of sixteen and forty are beyond it, so
        // op_core is tried on both of its ways.
        for (const int count : {3, 40}) {
            SCOPED_TRACE(std::string(op_name(code)) + " over " + std::to_string(count));
            // The zeros supply only the size; the expected column repeats the result for the
            // scalar alone.
            const Array sizes = zeros(count, 1), expected = repmat(op_core(code, -2.5, zero_M), count, 1);
            EXPECT_TRUE(identical(op_core(code, -2.5, sizes), expected));
            EXPECT_TRUE(identical(op_in_general(code, -2.5, sizes), expected));
        }
    }
}

TEST_F(ShortOperands, LeaveOperandsOfOtherSizesToTheFrame) {
    const Array a = named("a", column({1, 2, 3})), b = named("b", row({1, 2, 3}));
    // A 3x1 and a 1x3 operand have equally many elements, so comparing counts would not be enough.
    // The step has to decline without an error of its own, because the frame reports the failure
    // with the operands' names.
    EXPECT_FALSE(short_operands_served(Op::minus, a, b));
    EXPECT_FAILS(a - b, "-: wrong dimensions of: a, b");
}

}  // namespace
