// Sizes, subscripts and linear positions.
#include "tests/support/fixture.h"

namespace {

using Size = RuntimeTest;

TEST_F(Size, OfNumericAndCellArrays) {
    const Array x = named("x", counting({2, 3, 4}));
    const Cell c = reshape(cell(6, 2), 2, 3, 2);
    EXPECT_ARRAY_EQ(size(x), row({2, 3, 4}));
    // A dimension argument of 100 is a request for the sizes in reverse order, hence 4, 3, 2 for a
    // 2x3x4 array.
    EXPECT_ARRAY_EQ(size(x, 100), row({4, 3, 2}));
    // The dimension is rounded, not cut: 2.5 means dimension 3, whose size is 4.
    EXPECT_ARRAY_EQ(size(x, 2.5), 4);
    // One dimension past the last counts as 1, while two past, as with 5 below, is reported and
    // gives 0.
    EXPECT_ARRAY_EQ(size(x, 4), 1);
    EXPECT_ARRAY_EQ(size(x, sparse(0)), size(x));
    EXPECT_ARRAY_EQ(size(zeros(0, 3)), row({0, 0}));
    EXPECT_ARRAY_EQ(size(c), row({2, 3}));
    EXPECT_ARRAY_EQ(size(c, 100), row({3, 2}));
    EXPECT_ARRAY_EQ(size(c, 3), 2);
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(size(x, 5), 0), "x.size(dim): no such dimension");
    EXPECT_ENDS_PROCESS(size(x, nop_M), "matrix is empty");
}

TEST_F(Size, TwoOutputsFoldThePagesAndAnOutputMayBeTheInput) {
    double m, n, p;
    size(counting({2, 3, 4, 5}), i_o, m, n, p);
    EXPECT_ARRAY_EQ(row({m, n, p}), row({2, 3, 4}));
    size(nop_M, i_o, m, n);
    EXPECT_ARRAY_EQ(row({m, n}), row({0, 0}));

    Array x = counting({2, 3, 4}), others;
    size(x, i_o, x, others);
    EXPECT_ARRAY_EQ(horzcat(x, others), row({2, 12}));
}

TEST_F(Size, SubscriptsAndPositionsConvertBothWays) {
    const Array x = counting({2, 3, 4, 2});
    Array a, b, c, d;
    ind2sub(size(x), x, i_o, a, b, c, d);
    // Position 35 has subscripts 1, 3, 2, 2, because 34 = 0 + 2*2 + 1*6 + 1*24.
    EXPECT_ARRAY_EQ(x(a.r(35), b.r(35), c.r(35), d.r(35)), 35);
    EXPECT_ARRAY_EQ(sub2ind(size(x), a, b, c, d), x);
    // Row 5 of 3 is not refused; it simply counts on, 5 + (3 - 1) * 3 = 11.
    EXPECT_ARRAY_EQ(sub2ind(row({3, 4}), 5, row({1, 3})), row({5, 11}));

    Array siz = row({3, 4});
    ind2sub(siz, row({7, 13}), i_o, siz, b);
    EXPECT_ARRAY_EQ(vertcat(siz, b), matrix({{1, 1}, {3, 5}}));
}

}  // namespace
