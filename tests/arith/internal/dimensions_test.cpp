/*
 * Checks that rotate_dims brings a dimension, numbered from 0, to the front, and that the same
 * call with its last flag set undoes this.
 */
#include "arith/arrays/dimensions.h"

#include "tests/support/fixture.h"

namespace {

using Dimensions = RuntimeTest;

TEST_F(Dimensions, RotationPutsADimensionDownTheColumnsAndBack) {
    for (const Array& x : {counting({3, 3, 3}), counting({1, 5}), counting({2, 3, 4, 2}), i * counting({2, 1, 4})}) {
        for (int d = 0; d < x.ndims; ++d) {
            const Array moved = rotate_dims(x, x.ndims, x.dims, d, false);
            // For a 3x3x3 array and d = 1 the stride is 3, so the first column must hold elements
            // 1, 4 and 7.
            EXPECT_ARRAY_EQ(moved(c_p, 1), Array(x(1 + shape_of(x).stride(d) * colon(0, x.dims[d] - 1)))(c_p));
            EXPECT_ARRAY_EQ(rotate_dims(moved, x.ndims, x.dims, d, true), x);
        }
    }
}

TEST_F(Dimensions, RestoringFollowsANewColumnLength) {
    const Array x = counting({2, 3, 4});
    const Array shortened = rotate_dims(x, 3, x.dims, 2, false)(1, c_p, c_p);
    // The shape passed is the one wanted after restoring.
    EXPECT_ARRAY_EQ(rotate_dims(shortened, 3, Shape(2, 3, 1).dims, 2, true), x(c_p, c_p, 1));
}

}  // namespace
