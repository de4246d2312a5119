/*
 * Checks contour lines through both outputs: the contour matrix, which lists level and points
 * block by block, and the properties of the line handles. Small grids have their crossings worked
 * out by hand, and larger ones use a plane, on which any point can be tested against its level.
 * Further tests cover how levels are chosen, how options reach the lines, and how clabel reads a
 * contour matrix back.
 */
#include <cmath>

#include "tests/graphics/figure_fixture.h"

namespace {

using Contours = GraphicsTest;

const char* const bad_list = "contour: must be of z or z,n or x,y,z or x,y,z,n";

// The levels in the headers of a contour matrix.
Array levels_in(const Array& c) {
    std::vector<double> levels;
    // A header column holds the level and its number of points, so the next header lies that
    // number plus one further on. A level without points still advances by one column.
    for (double k = 1; k <= c.cols(); k += c.r(2, k) + 1) levels.push_back(c.r(1, k));
    return row(levels);
}

TEST_F(Contours, PiecesFollowTheCorners) {
    const double _ = NAN;
    // In the first case the left edge rises from 1 to 3 and meets 2.5 at y = 1.75, the right edge
    // from 2 to 4 at 1.25. NaN ends a piece in the line data. A NaN corner suppresses the cells
    // around it, and a crossing next to an infinite corner falls on the finite one.
    const struct {
        Array z;
        double level;
        Array x, y;
    } cases[] = {
        {matrix({{1, 2}, {3, 4}}), 2.5, row({1, 2, _}), row({1.75, 1.25, _})},
        {matrix({{1, 3}, {1, 3}, {1, 3}}), 2, row({1.5, 1.5, 1.5, _}), row({1, 2, 3, _})},
        {matrix({{3, 1}, {1, 3}}), 2, row({1.5, 1, _, 2, 1.5, _}), row({1, 1.5, _, 1.5, 2, _})},
        {matrix({{1, 3}, {3, 1}}), 2, row({1.5, 2, _, 1, 1.5, _}), row({1, 1.5, _, 1.5, 2, _})},
        {matrix({{-1, 1}, {-1, 1}}), 0, row({1.5, 1.5, _}), row({1, 2, _})},
        {matrix({{0, 1}, {0, 1}}), 0, row({1, 1, _}), row({1, 2, _})},
        {matrix({{1, 3}, {1, 3}, {_, 3}, {1, 3}, {1, 3}}), 2, row({1.5, 1.5, _, 1.5, 1.5, _}), row({1, 2, _, 4, 5, _})},
        {matrix({{-INFINITY, 3}, {1, 3}}), 2, row({2, 1.5, _}), row({1, 2, _})},
    };
    for (const auto& [z, level, x, y] : cases) {
        Array c, h;
        // The extra level 10 lies above all the data and gives an empty block. It also keeps the
        // level from being read as a count, as a single number would be.
        contour(args(z, row({level, 10})), i_o, c, h);
        EXPECT_EQ(h.size(), 1);
        EXPECT_HAS(h, "XData", x, "YData", y, "Color", row({0, 0, 1}));
        // Separators exist in the line data but not in the contour matrix, where all pieces of a
        // level form one block: a saddle gives one count of 4.
        const Array points = vertcat(x, y)(c_p, find(mnot(isnan(x))));
        EXPECT_ARRAY_EQ(c, (BR(column({level, 1.0 * points.cols()})), points, column({10, 0})));
    }
}

// Along the edge of a cell a plane is linear, so its level lines are exact on any grid.
TEST_F(Contours, PointsLieOnTheirLevelsOnUnevenAndSkewedGrids) {
    const Array x = row({5, 2, 1.5, 0, -4}), y = column({-1, 0, 0.1, 3});
    Array X, Y;
    meshgrid(x, y, i_o, X, Y);
    const Array skewed = X + Y / 3;
    for (const Cell& list : {args(x, y, 2 * X - Y), args(X, y, 2 * X - Y), args(skewed, Y, 2 * skewed - Y)}) {
        const Array c = contour(list);
        ASSERT_EQ(levels_in(c).size(), 8);
        for (double k = 1; k <= c.cols(); k += c.r(2, k) + 1) {
            // Guards the loop below, which would pass without testing anything if a level had no
            // points.
            ASSERT_GE(c.r(2, k), 2);
            for (double p = k + 1; p <= k + c.r(2, k); ++p) EXPECT_NEAR(2 * c.r(1, p) - c.r(2, p), c.r(1, k), 1e-13);
        }
    }
}

TEST_F(Contours, OtherCoordinatesOnlyGiveTheRange) {
    // Three x and three y values do not fit a 2 by 2 matrix, so they serve as the ranges 10 to 30
    // and 0 to 8. The crossing at 1.75 on the unit grid lands at y = 0.75 * 8 = 6.
    const Array c = contour(args(row({30, 10, 20}), row({0, 1, 8}), matrix({{1, 2}, {3, 4}}), row({2.5, 10})));
    EXPECT_ARRAY_EQ(c, matrix({{2.5, 10, 30, 10}, {2, 6, 2, 0}}));
    EXPECT_HAS(gca(), "XLim", row({10, 30}), "YLim", row({0, 8}));
}

TEST_F(Contours, OneNumberIsACountOfLevels) {
    const Array z = matrix({{0, 7}, {1, 2}});
    EXPECT_ARRAY_EQ(levels_in(contour(args(z, 6))), colon(1, 6));
    // The spacing is the range over the count plus one: 7 / 3.5 = 2, and the whole part of 2.5
    // leaves two levels. A count of 6 gives a spacing of 1.
    EXPECT_ARRAY_EQ(levels_in(contour(args(sparse(z), 2.5))), row({2, 4}));
    EXPECT_ARRAY_EQ(levels_in(contour(args(z, row({5, 3, 3})))), row({5, 3, 3}));
    // One row has no cells, so the levels are listed with zero points.
    EXPECT_ARRAY_EQ(contour(args(row({0, 3}), 2)), matrix({{1, 2}, {0, 0}}));
    for (const Cell& list : {args(z, 0), args(z, NAN), args(z, nop_M), args(nop_M, 3)}) {
        EXPECT_EQ(contour(list).size(), 0);
    }
}

TEST_F(Contours, OptionsReachEveryLevel) {
    Array c, h;
    contour(args(peaks(9), 3, "r:", "ignored", 1), i_o, c, h);
    EXPECT_HAS(h(3), "Color", row({1, 0, 0}), "LineStyle", ":");
    contour(args(peaks(9), 3, "LineWidth", 2), i_o, c, h);
    EXPECT_HAS(h(3), "LineWidth", 2);
    EXPECT_ARRAY_EQ(contourf(args(peaks(9), 3), i_o, l_M, h), c);
    EXPECT_HAS(h(3), "LineWidth", 8);
}

TEST_F(Contours, BadListsLeaveTheAxesAlone) {
    const Array old = plot(row({1, 2}));
    for (const Cell& list : {Cell(), args("r"), args(1, 2, 3, 4, 5)}) {
        // Starting from 1 proves that a failed call empties both outputs.
        Array c = 1, h = 1;
        EXPECT_REPORTS(contour(list, i_o, c, h), bad_list);
        EXPECT_EQ(c.size() + h.size(), 0);
        EXPECT_REPORTS(contour3(list), bad_list);
        EXPECT_REPORTS(meshc(list), bad_list);
    }
    EXPECT_HAS(gca(), "Children", old, "NextPlot", "replace");
}

TEST_F(Contours, LabelsStandAtTheFirstPointOfEachBlock) {
    // The headers are columns 1, 4, 5 and 7. Levels 9 and 8 have no points and get no label; the
    // other two use their first point, with the level as height.
    const Array labels = clabel(matrix({{1, 0, 0, 9, 2.5, 5, 8}, {2, 0, 1, 0, 1, 7, 0}}), 0);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_HAS(labels(1), "String", "1", "Position", row({0, 0, 1}));
    EXPECT_HAS(labels(2), "String", "2.5", "Position", row({5, 7, 2.5}));
    // In turn: a negative count, a NaN count, a count of 4 with no points after it, three rows and
    // an empty matrix.
    for (const Array& c : {matrix({{1, 2}, {-1, 3}}), matrix({{1, 2}, {NAN, 3}}), column({1, 4}), ones(3, 4), nop_M}) {
        EXPECT_EQ(clabel(c).size(), 0);
    }
}

}  // namespace
