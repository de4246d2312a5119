/*
 * Checks the numbers behind hist and stairs, and the bars and ticks that hist draws. When outputs
 * are requested, hist returns counts and centres and draws nothing, which lets a table of cases
 * run without figures. Bins are tested against hand-worked examples and against a direct search
 * for the nearest centre.
 */
#include <cmath>

#include "tests/graphics/figure_fixture.h"

namespace {

using Histograms = GraphicsTest;

TEST_F(Histograms, CountsAndCentres) {
    // Three bins over 1 to 3 are 2/3 wide, with centres 4/3, 2 and 8/3. Infinite values do not
    // stretch the range but count in the outer bins, and NaN counts nowhere. Given centres are
    // sorted: for 0, 10 and 20 the edges are 5 and 15, and a value on an edge goes to the lower
    // bin. Columns are counted separately.
    const struct {
        Array y, x, counts, centres;
    } cases[] = {
        {row({1, 2, 2, 3, 3, 3}), 3, row({1, 2, 3}), row({4, 6, 8}) / 3},
        {column({0, 1, 2, NAN, INFINITY, -INFINITY}), 2, row({3, 2}), row({0.5, 1.5})},
        {row({5, 5.5, 15, 99, -INFINITY}), column({20, 0, NAN, 10}), row({2, 2, 1}), row({0, 10, 20})},
        {row({7, 7}), 3, row({2, 0, 0}), row({7, 7, 7})},
        {row({1, NAN, 3}), 1, 2, 2},
        {sparse(matrix({{0, 4, 0}, {0, 3, 4}})), 2, matrix({{2, 0, 1}, {0, 2, 1}}), column({1, 3})},
        {nop_M, 2, row({0, 0}), row({0.25, 0.75})},
        {row({1, 2}), 0, nop_M, nop_M},
    };
    for (const auto& [y, x, counts, centres] : cases) {
        Array n, c;
        hist(y, x, i_o, n, c);
        EXPECT_ARRAY_EQ(n, counts);
        EXPECT_ARRAY_NEAR(c, centres, 1e-15);
    }
    EXPECT_HAS(0, "Children", nop_M);
}

TEST_F(Histograms, EveryValueCountsInTheBinOfTheNearestCentre) {
    const Array y = random_matrix(500, 1);
    for (int bins = 2; bins <= 33; ++bins) {
        Array n, c, nearest;
        hist(y, bins, i_o, n, c);
        // Each row holds the distances of one value to all centres, and the second output of min
        // is the number of the nearest.
        min(abs(repmat(y, 1, bins) - repmat(c, 500, 1)), nop_M, 2, i_o, l_M, nearest);
        for (int k = 1; k <= bins; ++k) EXPECT_EQ(n.r(k), sum(nearest == k).r()) << bins;
    }
}

TEST_F(Histograms, BarsAndTicksStandAtTheCentres) {
    const Array counts = hist(colon(0, 20));
    // Ten bins of width 2 cover 0 to 20; the first takes 0, 1 and 2, the others two values each.
    EXPECT_ARRAY_EQ(counts, horzcat(3, 2 * ones(1, 9)));
    EXPECT_HAS(value(gca(), "Children"), "ChartType", "bar", "XData", colon(1, 2, 19), "YData", counts);
    EXPECT_HAS(gca(), "XTick", colon(1, 2, 19));
}

TEST_F(Histograms, StairsGiveTheirCorners) {
    // Three points give 2 * 3 - 1 = 5 corners: each level is held until the next x, then steps
    // there. A row x with several curves gives one shared column of x, a column x is repeated for
    // each curve.
    const Array x = row({1, 2, 3}), y = row({4, 5, 6}), two = transpose(vertcat(y, -y));
    const Array xs = column({1, 2, 2, 3, 3}), ys = column({4, 4, 5, 5, 6});
    const struct {
        Cell list;
        Array xs, ys;
    } cases[] = {
        {args(x, y), xs, ys},
        {args(transpose(x), y), xs, ys},
        {args(y), xs, ys},
        {args(x, two), xs, horzcat(ys, -ys)},
        {args(transpose(x), two), horzcat(xs, xs), horzcat(ys, -ys)},
        {args(two, two), horzcat(xs + 3, -xs - 3), horzcat(ys, -ys)},
        {args(7, 8), 7, 8},
        {args(nop_M, nop_M), nop_M, nop_M},
    };
    Array corner_x, corner_y;
    for (const auto& expected : cases) {
        stairs(expected.list, i_o, corner_x, corner_y);
        EXPECT_ARRAY_EQ(corner_x, expected.xs);
        EXPECT_ARRAY_EQ(corner_y, expected.ys);
    }
    EXPECT_FAILS(stairs(args(row({1, 2}), y), i_o, corner_x, corner_y), "plot: matrices not matching");
}

}  // namespace
