/*
 * Checks the graphics objects that spy and quiver build from matrices. The quiver tests read raw
 * line coordinates, in which each arrow takes three points per line: start, end and a NaN that
 * breaks the line before the next arrow. Mismatched sizes must be reported before anything is
 * drawn.
 */
#include <cmath>

#include "tests/graphics/figure_fixture.h"

namespace {

using Fields = GraphicsTest;

TEST_F(Fields, SpyMarksElementsWhereTheyArePrinted) {
    // The column of an element becomes x and its row y: the 5 at row 1, column 2 is drawn at (2,
    // 1). The inverted y axis puts row 1 on top.
    const Array s = matrix({{0, 5, 0}, {0, 0, 1}});
    EXPECT_HAS(spy(sparse(s)), "XData", row({2, 3}), "YData", row({1, 2}), "Marker", ".", "LineStyle", "none");
    EXPECT_HAS(gca(), "YDir", "inverted");
    EXPECT_HAS(spy(s, TM("r")), "Marker", ".", "LineStyle", "none", "Color", row({1, 0, 0}));
    EXPECT_HAS(spy(s, TM("+")), "Marker", "+");
    // A line style without a marker switches the default dot off, whereas a colour alone keeps it.
    EXPECT_HAS(spy(s, TM(":")), "Marker", "none", "LineStyle", ":");
    EXPECT_EQ(spy(s, 12).size(), 1);
    EXPECT_EQ(spy(zeros(3)).size(), 0);
}

TEST_F(Fields, AnArrowIsAShaftAndTwoBarbs) {
    // Scale 0 leaves the length at 1000. The barbs start 0.333 * 1000 = 333 behind the tip, at
    // 668, and 0.333 * 333 = 110.889 to either side. The limits reach 2 around the start and
    // ignore the distant tip.
    const Array h = quiver(1, 2, 1000, 0, 0);
    EXPECT_TRUE(has(h(1), args("XData", row({1, 1001, NAN}), "YData", row({2, 2, NAN}), "Color", row({0, 0, 1}))));
    EXPECT_TRUE(has(h(2), args("XData", row({668, 1001, NAN}), "YData", row({112.889, 2, NAN})), 1e-14));
    EXPECT_TRUE(has(h(3), args("XData", row({1001, 668, NAN}), "YData", row({2, -108.889, NAN})), 1e-14));
    EXPECT_HAS(gca(), "XLim", row({-1, 3}), "YLim", row({0, 4}));
}

TEST_F(Fields, ArrowsAreScaledByTheLargestMagnitude) {
    const auto expect_tips = [](const Array& h, const Array& x, const Array& y) {
        // Points 2 and 5 are the tips of the first and second arrow.
        EXPECT_ARRAY_NEAR(value(h, "XData")(row({2, 5})), x, 1e-15);
        EXPECT_ARRAY_NEAR(value(h, "YData")(row({2, 5})), y, 1e-15);
    };
    expect_tips(quiver(row({1, 2}), row({0, 0})), row({1.45, 2.9}), row({1, 1}));
    // The factor is 0.9 * 2 / 3 = 0.6, with 3 the largest single component, not the longest arrow.
    // The second tip is (1 - 0.6, 2 - 1.8) = (0.4, 0.2).
    expect_tips(quiver(column({-1, -1}), column({-1, -3}), 2), row({0.4, 0.4}), row({0.4, 0.2}));
    // All-zero arrows stay at their starts instead of becoming NaN through a division by zero.
    expect_tips(quiver(row({0, 0}), row({0, 0})), row({1, 2}), row({1, 1}));
    const Array h = quiver(complex_array(row({1, 0}), row({0, 1})), TM("r:"));
    expect_tips(h, row({1.9, 2}), row({1, 1.9}));
    EXPECT_HAS(h(3), "Color", row({1, 0, 0}), "LineStyle", ":");
    EXPECT_EQ(quiver(1, 1, TM("no spec")).size(), 3);
}

TEST_F(Fields, MismatchedArrowsDrawNothing) {
    const Array a = ones(2, 3), b = ones(3, 2);
    EXPECT_REPORTS(EXPECT_EQ(quiver(a, b).size(), 0), "quiver: u,v should be of same size");
    EXPECT_REPORTS(quiver(a, b, a, a), "quiver: x,y should be of same size");
    EXPECT_REPORTS(quiver(b, b, a, a), "quiver: x,y,u,v should be of same size");
    EXPECT_HAS(0, "Children", nop_M);
}

}  // namespace
