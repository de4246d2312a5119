/*
 * Checks the numbering of the interior points of an n by n grid whose border stays zero.
 */
#include "tests/support/fixture.h"

namespace {

using NestedDissection = RuntimeTest;

TEST_F(NestedDissection, NumbersSeparatorsLast) {
    EXPECT_ARRAY_EQ(nested(4)(colon(2, 3), colon(2, 3)), matrix({{3, 1}, {4, 2}}));
    Array expected = zeros(5);
    expected(colon(2, 4), colon(2, 4)) = matrix({{1, 7, 4}, {2, 8, 5}, {3, 9, 6}});
    EXPECT_ARRAY_EQ(nested(5), expected);
    // The middle row, 9 and 10, is numbered after the blocks above and below it that it separates.
    EXPECT_ARRAY_EQ(nested(7)(colon(2, 6), colon(2, 3)), matrix({{3, 1}, {4, 2}, {9, 10}, {7, 5}, {8, 6}}));
    EXPECT_ARRAY_EQ(nested(1), 0);
    EXPECT_ARRAY_EQ(nested(2), zeros(2));
    EXPECT_ARRAY_EQ(nested(-1), nop_M);
    EXPECT_FAILS(nested(1e5), "Out of memory!");
}

}  // namespace
