/*
 * Plotting commands are called with many forms of argument list, and the properties of the
 * resulting line objects are compared with expected values. Most checks read the objects back
 * through two helpers: stacked() collects a property with one row for each line, and colours_of()
 * turns colours into letters. The tests draw repeatedly into the current axes without hold, so a
 * new plot is expected to take the place of the one before. Bad input is expected to be reported
 * and left out while the program goes on.
 */
#include "tests/graphics/figure_fixture.h"

namespace {

using Plot = GraphicsTest;

// plot3 and errorbar report a mismatch with this same text, including the "plot:" prefix.
const char* const mismatch = "plot: matrices not matching";

// A row for each line.
Array stacked(const Array& lines, const char* name) {
    // Starts empty, so no lines give an empty result. The property must have the same length in
    // all the lines, or the rows cannot be joined.
    Array rows;
    for (int k = 1; k <= lines.size(); ++k) rows = vertcat(rows, value(lines(k), name));
    return rows;
}

std::string colours_of(const Array& lines) {
    std::string letters;
    for (int k = 1; k <= lines.size(); ++k) {
        const Array rgb = value(lines(k), "Color");
        // Red, green and blue act as the bits 4, 2 and 1 of an index: cyan {0, 1, 1} gives 3 and
        // so 'c'. This holds only for components that are 0 or 1; others are cut to some index and
        // give a misleading letter.
        letters += "kbgcrmyw"[static_cast<int>(4 * rgb.r(1) + 2 * rgb.r(2) + rgb.r(3))];
    }
    return letters;
}

TEST_F(Plot, ShapesDecideTheLines) {
    const Array two = row({7, 8});
    const Array wide = matrix({{1, 2, 3}, {4, 5, 6}});
    const Array tall = transpose(wide);
    const Array square = matrix({{1, 2}, {3, 4}});
    // Columns are lines unless a vector fits only the rows: a 2x3 matrix alone gives three lines
    // of two points, while x of length 2 with a 3x2 matrix gives three lines from its rows. A lone
    // complex argument is split into x and y, but a zero imaginary part makes it plain y, and with
    // a second argument the imaginary part is ignored. A scalar x with two values gives two lines
    // of one point, and a pair with an empty member is skipped.
    const struct {
        Cell data;
        Array x, y;
    } cases[] = {
        {args(two), row({1, 2}), two},
        {args(transpose(two)), row({1, 2}), two},
        {args(wide), matrix({{1, 2}, {1, 2}, {1, 2}}), tall},
        {args(complex_array(square, -square)), transpose(square), -transpose(square)},
        {args(complex_array(two, row({0, 0}))), row({1, 2}), two},
        {args(complex_array(two, two), column({1, 2})), two, row({1, 2})},
        {args(two, square), vertcat(two, two), transpose(square)},
        {args(two, tall), repmat(two, 3, 1), tall},
        {args(square, two), transpose(square), vertcat(two, two)},
        {args(tall, two), tall, repmat(two, 3, 1)},
        {args(tall, sparse(tall - 1)), wide, wide - 1},
        {args(5, two), column({5, 5}), column({7, 8})},
        {args(Array(), two, two, two), two, two},
    };
    for (const auto& c : cases) {
        // c refers into the array, so the pointer difference is the index of the case.
        SCOPED_TRACE(&c - cases);
        const Array lines = plot(c.data);
        EXPECT_EQ(lines.rows(), 1);
        EXPECT_HAS(gca(), "Children", lines);
        EXPECT_ARRAY_EQ(stacked(lines, "XData"), c.x);
        EXPECT_ARRAY_EQ(stacked(lines, "YData"), c.y);
        EXPECT_HAS(lines, "ZData", Array(), "ChartType", "plot");
    }
}

TEST_F(Plot, AMismatchedGroupIsReportedAndLeftOut) {
    EXPECT_REPORTS(EXPECT_TRUE(isempty(plot(args(counting({2, 3}), counting({3, 2}))))), mismatch);
    EXPECT_HAS(gca(), "Children", Array());
    // The pair after the bad one is still drawn, as the single line at 4.
    EXPECT_REPORTS(EXPECT_HAS(plot(args(row({1, 2}), row({1, 2, 3}), 4, 5)), "XData", 4), mismatch);
}

TEST_F(Plot, LineSpecs) {
    // "-." is read as one dash-dot style, but ".-" as a point marker with a solid line. A marker
    // without a style turns the line off. A spec with a repeated part, a capital or an unknown
    // letter is dropped whole: "g-o-" does not even keep its green.
    const struct {
        const char *spec, *colour, *marker, *style;
    } cases[] = {
        {"", "b", "none", "-"},    {"r", "r", "none", "-"},    {"o", "b", "o", "none"},  {"r--o", "r", "o", "--"},
        {"-.", "b", "none", "-."}, {".-", "b", ".", "-"},      {"x-.k", "k", "x", "-."}, {":hy", "y", "h", ":"},
        {"rr", "b", "none", "-"},  {"g-o-", "b", "none", "-"}, {"R", "b", "none", "-"},  {"Color", "b", "none", "-"},
    };
    for (const auto& c : cases) {
        const Array curve = plot(args(row({1, 2}), c.spec));
        EXPECT_EQ(colours_of(curve), c.colour) << c.spec;
        EXPECT_HAS(curve, "Marker", c.marker, "LineStyle", c.style) << c.spec;
    }
}

TEST_F(Plot, ColoursCycleUnlessNamed) {
    // The cycle has eight colours, so the ninth line is blue again.
    EXPECT_EQ(colours_of(plot(counting({2, 9}))), "bgrcmykwb");
    // Named lines use up places in the cycle too: after two lines named red, the third line gets
    // the third colour, which is also red, and the fourth gets cyan.
    EXPECT_EQ(colours_of(plot(args(counting({2, 2}), "r", 1, 1, 2, 2))), "rrrc");
}

TEST_F(Plot, TrailingPairsReachEveryLine) {
    // The final "Marker" has no value and is ignored, while the complete pairs reach both lines.
    const Array lines = plot(args(1, 1, "r", 2, 2, "LineWidth", 3, "Tag", "t", "Marker"));
    EXPECT_ARRAY_EQ(stacked(lines, "LineWidth"), column({3, 3}));
    EXPECT_HAS(lines(2), "Tag", "t", "Marker", "none");
    // Pairs without data draw nothing, but the axes are still cleared of the lines from before.
    EXPECT_TRUE(isempty(plot(args("Color", "r"))));
    EXPECT_HAS(gca(), "Children", Array());
}

TEST_F(Plot, ThreeDimensionalDataGoAsGivenAndZFollowsTheMatrix) {
    const Array x = row({0.25, 0.5});
    EXPECT_HAS(plot3(args(x, x, column({1, 2}))), "XData", x, "YData", x, "ZData", row({1, 2}), "ChartType", "plot3");
    EXPECT_ARRAY_EQ(view(), 3);
    const Array tall = counting({3, 2});
    EXPECT_ARRAY_EQ(stacked(plot3(args(x, tall, -tall)), "ZData"), -tall);
    EXPECT_ARRAY_EQ(stacked(plot3(args(tall, tall, -tall)), "ZData"), -transpose(tall));

    // z must match the data point for point. A scalar, a vector of another length, a vector beside
    // a matrix y and a transposed matrix are all refused, although a vector x may be shared by
    // several lines.
    for (const Cell& data :
         {args(x, x, 1), args(x, x, row({1, 2, 3})), args(x, tall, x), args(tall, tall, transpose(tall))}) {
        EXPECT_REPORTS(EXPECT_TRUE(isempty(plot3(data))), mismatch);
    }
}

TEST_F(Plot, AnIncompleteGroupOfThreeEndsTheWalk) {
    // The spec counts as position 4, so the unfinished group 4, 5 starts at position 5. The line
    // before it is kept.
    EXPECT_REPORTS(EXPECT_EQ(plot3(args(1, 2, 3, "r", 4, 5)).size(), 1), "plot3: expecting 3 data items in position 5");
    // The group starting at position 4 meets a string at position 5. The walk stops there, so the
    // Tag pair is not applied to the finished line either.
    EXPECT_REPORTS(EXPECT_HAS(plot3(args(1, 2, 3, 4, "Tag", "t")), "Tag", Array()),
                   "plot3: expecting data item in position 5 (not string)");
}

TEST_F(Plot, EachCommandNamesItsChartTypeScalesAndView) {
    // The values equal their own indexes, so XData is the same whether x is given or numbered by
    // the command.
    const Array y = row({1, 2, 3});
    // The flat and the solid variant share a chart type and differ in the view. The order matters:
    // pie after pie3, bar after bar3 and semilogx after loglog show that a command sets back what
    // the previous one left in the axes.
    const struct {
        std::function<Array()> draw;
        const char* chart_type;
        Cell of_axes;
    } cases[] = {
        {[&] { return stem(y); }, "stem", args("View", 2)},
        {[&] { return stairs(y); }, "stairs", args("View", 2)},
        {[&] { return area(y); }, "area", args("View", 2)},
        {[&] { return polar(y); }, "polar", args("View", 2)},
        {[&] { return pie3(y); }, "pie", args("View", 3)},
        {[&] { return pie(y); }, "pie", args("View", 2)},
        {[&] { return bar3(y); }, "bar", args("View", 3)},
        {[&] { return bar(y); }, "bar", args("View", 2)},
        {[&] { return bar3h(y, y); }, "barh", args("View", 3)},
        {[&] { return barh(y, y); }, "barh", args("View", 2)},
        {[&] { return loglog(y); }, "plot", args("XScale", "log", "YScale", "log")},
        {[&] { return semilogx(y); }, "plot", args("XScale", "log", "YScale", "linear")},
        {[&] { return semilogy(y); }, "plot", args("XScale", "linear", "YScale", "log")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_HAS(c.draw(), "ChartType", c.chart_type, "XData", y, "YData", y);
        EXPECT_TRUE(has(gca(), c.of_axes));
    }
}

TEST_F(Plot, TheLastArgumentOfBarIsASpecOrAStacking) {
    const Array x = row({1, 2});
    EXPECT_EQ(colours_of(bar(x, TM("r"))), "r");
    EXPECT_EQ(colours_of(barh(x, x, TM("g"))), "g");
    EXPECT_EQ(colours_of(bar(x, x, 0.5)), "b");
    // "r-" is a valid spec for plot but not for bar, so it is stored as the stacking and the
    // colour stays blue.
    EXPECT_HAS(bar(x, TM("r-")), "Stacktype", "r-", "Color", row({0, 0, 1}));
    EXPECT_HAS(bar(x, counting({2, 2}), TM("stacked"))(2), "Stacktype", "stacked");
    EXPECT_HAS(bar3(x, x), "Stacktype", "none");
}

TEST_F(Plot, ErrorBarsKeepEachLinesOwnLengths) {
    EXPECT_HAS(errorbar(column({3, 1}), row({5, 6})), "ChartType", "errorbar", "XData", row({1, 2}), "ZData",
               row({5, 6}));
    EXPECT_ARRAY_EQ(view(), 2);

    const Array x = row({1, 2});
    const Array y = counting({3, 2});
    const Array lines = errorbar(x, y, 1, sparse(3 * y));
    // ZData holds the mean of the lower and upper lengths: (1 + 3y) / 2 = 1.5y + 0.5. With one
    // length for both, as above, it is that length.
    EXPECT_ARRAY_EQ(stacked(lines, "ZData"), 1.5 * y + 0.5);
    EXPECT_ARRAY_EQ(stacked(lines, "LData"), ones(3, 2));
    EXPECT_ARRAY_EQ(stacked(lines, "UData"), 3 * y);

    // A vector of lengths is not spread over the three lines of a matrix y, whether the other
    // lengths are a matrix or a vector.
    EXPECT_TRUE(isempty(errorbar(x, y, x, y)));
    EXPECT_EQ(take_errors().size(), 1u);
    EXPECT_REPORTS(EXPECT_TRUE(isempty(errorbar(x, y, x, x))), mismatch);
}

TEST_F(Plot, ScatterOptions) {
    const Array x = row({0.5, 1.5});
    const Array red = row({1, 0, 0});
    EXPECT_HAS(scatter(x, x), "Marker", "o", "LineStyle", "none");
    EXPECT_HAS(scatter(x, x, args("no spec")), "Marker", "o", "LineStyle", "none");
    EXPECT_HAS(scatter(x, x, args("-.")), "Marker", "o", "LineStyle", "-.");
    // A single number is taken as the colour of the markers and leaves the size at 6. With two, as
    // in the next case, the first is the size and the second the colour, and the later 9 is
    // ignored.
    EXPECT_HAS(scatter(x, x, args("r", 10)), "Color", red, "MarkerColor", 10, "MarkerSize", 6);
    EXPECT_HAS(scatter(x, x, args(x, red, "s", "Filled", 9)), "Marker", "s", "LineStyle", "none", "MarkerSize", x,
               "MarkerColor", red, "MarkerFaceColor", "auto");
    EXPECT_HAS(scatter3(x, x, x, args("FILLED", "r")), "Marker", "o", "Color", red, "MarkerFaceColor", "auto", "XData",
               x, "ZData", x);
    EXPECT_ARRAY_EQ(view(), 3);
}

}  // namespace
