/*
 * Runs the axes commands on real figures and reads the resulting properties back through
 * EXPECT_HAS, has and value. Commands such as plot, grid and axis work on the current axes, which
 * creating or selecting axes changes, so the order of calls within a test matters. Comparing the
 * list of all axes before and after a call shows which ones it deleted, kept or reused. Those
 * counts rely on a test starting without axes left from another.
 */
#include "tests/graphics/figure_fixture.h"

namespace {

using Axes = GraphicsTest;

// The comparisons below depend on the order of this list too: older axes come first.
Array all_axes() { return findobj(args("Type", "axes")); }

TEST_F(Axes, NewAxesReplaceThoseThatTheyCover) {
    const Array first = gca();
    EXPECT_HAS(first, "Parent", 1, "Position", row({0, 0, 1, 1}), "NextPlot", "replace", "View", 2);
    // Lies within the full-size axes without covering them, so both remain.
    const Array inset = axes(args("position", row({0.5, 0.5, 0.3, 0.3}), "XGrid", "on"));
    EXPECT_HAS(gca(), "XGrid", "on", "Units", "normalized");
    const Array tiny = axes(args("Units", "pixels", "Position", row({0, 0, 2, 2})));
    EXPECT_ARRAY_EQ(all_axes(), (BR(first), inset, tiny));

    // Without arguments the new axes fill the figure, which covers and removes all three earlier
    // ones.
    const Array last = axes();
    EXPECT_ARRAY_EQ(all_axes(), last);
}

TEST_F(Axes, SelectingAxesMakesTheirFigureCurrent) {
    const Array first = gca();
    figure(2);
    const Array second = gca();
    // Figure 2 is current at this point; selecting axes of figure 1 switches back to it, while
    // figure 2 remembers its own current axes.
    EXPECT_ARRAY_EQ(axes(first), first);
    EXPECT_ARRAY_EQ(horzcat(gcf(), gca()), horzcat(1, first));
    EXPECT_HAS(2, "CurrentAxes", second);
    EXPECT_HAS(plot(row({1, 2})), "Parent", first);
    // A failed selection returns its argument and a failed creation returns -1; neither may move
    // the current axes.
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(axes(args(99)), 99), "axes(h): h is not a valid handle");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(axes(args("Parent", 99)), -1), "axes(h): h is not a valid handle");
    EXPECT_ARRAY_EQ(gca(), first);
    EXPECT_HAS(axes(args("Parent", 1, "Tag", "t")), "Parent", 1);
}

TEST_F(Axes, APlotResetsTheAxesUnlessTheyAreHeld) {
    const Array first = semilogx(row({1, 2}));
    grid();
    // Without an argument this toggles, here to on, so the next plot adds its line and keeps the
    // logarithmic scale and the grid.
    hold();
    EXPECT_ARRAY_EQ(ishold(), 1);
    const Array second = plot(row({3, 4}));
    EXPECT_HAS(gca(), "Children", horzcat(first, second), "XScale", "log", "ZGrid", "on", "NextPlot", "Add");

    // Clearing removes the children but leaves the scale, unlike the reset by newplot below.
    cla();
    EXPECT_HAS(gca(), "Children", Array(), "XScale", "log");
    // Hold must be off before newplot, or the scale, grid and view would be kept instead of
    // returning to their defaults.
    hold(TM("OFF"));
    view(3);
    EXPECT_HAS(newplot(), "XScale", "linear", "ZGrid", "off", "View", 2);
    EXPECT_FAILS(hold(TM("maybe")), "Hold: unknown argument");
}

TEST_F(Axes, SubplotsAreCountedByRowsAndReused) {
    subplot(2, 3, 5);
    // Cell 5 of a 2 by 3 layout is the second row, second column. Its left edge is 1/3 plus a
    // margin of 0.025, and its bottom edge is 0 plus the same margin.
    EXPECT_TRUE(has(gca(), args("Position", row({1.0 / 3 + 0.025, 0.025, 0.95 / 3, 0.475})), 1e-15));
    const Array lower = gca();
    // The three digits stand for 2 rows, 3 columns and cell 1.
    subplot(231);
    EXPECT_TRUE(has(gca(), args("Position", row({0.025, 0.525, 0.95 / 3, 0.475})), 1e-15));
    subplot(232);

    set(lower, TM("Units"), TM("pixels"));
    // The axes in this cell now store their position in pixels, so finding them again takes a
    // comparison in common units.
    subplot(235);
    EXPECT_ARRAY_EQ(gca(), lower);
    EXPECT_HAS(lower, "Units", "pixels");
    EXPECT_EQ(all_axes().size(), 3);

    // The upper half covers cells 1 and 2 of the old layout, whose axes go, and leaves the lower
    // ones untouched.
    subplot(2, 1, 1);
    EXPECT_ARRAY_EQ(all_axes(), horzcat(lower, gca()));
}

TEST_F(Axes, OfTwoAxesInOnePlaceTheFirstStays) {
    const Array place = row({0.1, 0.1, 0.5, 0.5});
    const Array first = axes(args("Position", place));
    set(axes(args("Position", row({0.7, 0.7, 0.2, 0.2}))), TM("Position"), place);
    // The set call above moved the second axes onto the first without removing either. A shift of
    // 0.005 still counts as the same place, so subplot reuses the first and deletes the other.
    subplot(TM("position"), place + 0.005);
    EXPECT_ARRAY_EQ(all_axes(), first);
    EXPECT_ARRAY_EQ(gca(), first);
}

TEST_F(Axes, ABadSubplotChangesNothing) {
    const Array before = gca();
    // In turn: no columns, cell 5 of 4, cell 0, too few digits, a negative number and NaN.
    for (const double digits : {201.0, 225.0, 220.0, 21.0, -221.0, NaN.r()}) {
        EXPECT_FAILS(subplot(digits), "subplot: index out of range");
    }
    const char* const usage = "subplot('position',pos): pos should be [left botttom width height], in (0..1)";
    EXPECT_FAILS(subplot(TM("position"), row({0, 0, 1})), usage);
    EXPECT_FAILS(subplot(TM("position"), row({0, 0, 1, NaN.r()})), usage);
    EXPECT_FAILS(subplot(TM("place"), row({0, 0, 0.5, 0.5})), usage);
    EXPECT_ARRAY_EQ(all_axes(), before);
    EXPECT_ENDS_PROCESS(subplot(2, nop_M, 1), "matrix is empty");
}

TEST_F(Axes, GridAndBox) {
    grid(TM("ON"));
    box(TM("off"));
    EXPECT_HAS(gca(), "XGrid", "ON", "YGrid", "ON", "ZGrid", "ON", "Box", "off");
    // Toggles to off although the stored state is "ON" in capitals, so the state is read without
    // regard to case.
    grid();
    EXPECT_FAILS(grid(TM("yes")), "Grid: unknown argument");
    EXPECT_HAS(gca(), "XGrid", "off", "YGrid", "off", "ZGrid", "off");
}

TEST_F(Axes, LabelsAreHiddenTextsThatTheAxesName) {
    const struct {
        Array (*command)(const Cell&);
        const char* property;
        std::string name;
    } cases[] = {{xlabel, "XLabel", "xlabel"},
                 {ylabel, "YLabel", "ylabel"},
                 {zlabel, "ZLabel", "zlabel"},
                 {title, "Title", "tile"}};
    for (const auto& c : cases) {
        // The Tag pair after the text has no effect, as the empty Tag below shows.
        const Array label = c.command(args("words", "Tag", "ignored"));
        EXPECT_HAS(label, "String", "words", "Visible", "off", "Parent", gca(), "Tag", Array());
        EXPECT_HAS(gca(), c.property, label);
        EXPECT_REPORTS(EXPECT_ARRAY_EQ(c.command(nop_MM), -1), c.name + " needs to have at least one parameter");
    }
}

TEST_F(Axes, LimitsAndKeywords) {
    // Limits are taken in pairs, so the fifth number is left over and z stays automatic.
    axis(row({0, 1, 2, 3, 4}));
    EXPECT_HAS(gca(), "YLim", row({2, 3}), "YLimMode", "manual", "ZLimMode", "auto");
    axis(sparse(column({0, 2, 0, 4, -1, 1, 9})));
    // Two numbers are refused with a warning, and the limits read back below are still those of
    // the call before.
    axis(row({5, 6}));
    EXPECT_EQ(take_warnings(), std::vector<std::string>{"axis: unknown argument"});
    axis(TM("square"));
    EXPECT_ARRAY_EQ(axis(), row({0, 2, 0, 4, -1, 1}));

    axis(TM("auto"));
    axis(TM("off"));
    EXPECT_HAS(gca(), "XLimMode", "auto", "ZLimMode", "auto", "Visible", "off");
    // Also makes the axes visible again after "off".
    axis(TM("IJ"));
    EXPECT_HAS(gca(), "YDir", "inverted", "Visible", "on");
    axis(TM("xy"));
    axis(TM("manual"));
    EXPECT_HAS(gca(), "YDir", "normal", "YLimMode", "manual");
}

TEST_F(Axes, LegendsNameLinesInOrderOrByHandle) {
    const Array lines = plot(counting({3, 2}));
    // Names go to lines in order and are padded to a common width, here 2; the number at the end
    // is the legend's position.
    legend(args("", "bb", "", "c", 2));
    EXPECT_HAS(gca(), "Legend", 1, "LegendPos", 2, "LegendString", text_rows({"  ", "bb", "  ", "c "}));
    legend(TM("Off"));
    EXPECT_HAS(gca(), "Legend", 0);

    // With handles in front, each row of text is stored on the line of the same index, so the two
    // counts must agree.
    legend(args(lines, text_rows({"one", "two"})));
    EXPECT_HAS(gca(), "Legend", 1);
    EXPECT_HAS(lines(2), "LegendString", "two");
    EXPECT_TRUE(isstr(value(lines, "LegendString")));
    EXPECT_FAILS(legend(lines), "legend(h,...) should have strings parameter");
    EXPECT_FAILS(legend(args(lines, "x")), "legend(h,strings) should have the same length");
}

TEST_F(Axes, Views) {
    const double nan = NaN.r();
    // Three numbers are a direction, converted to azimuth and elevation in degrees: {1, -1, 1}
    // gives 45 and atan(1 / sqrt(2)), about 35.264. The zero vector has no direction and gives NaN
    // twice.
    const std::pair<Array, Array> cases[] = {
        {3.5, 3.5},
        {column({30, 45}), row({30, 45})},
        {row({2, 0, 0}), row({90, 0})},
        {row({1, -1, 1}), row({45, 35.264389682754654})},
        {row({0, 0, 1}), row({180, 90})},
        {row({0, 0, 0}), row({nan, nan})},
    };
    for (const auto& [given, expected] : cases) {
        view(given);
        EXPECT_ARRAY_NEAR(view(), expected, 1e-15);
    }
    EXPECT_FAILS(view(2.25), "view(a): a must be 2,2.5 or 3");
    EXPECT_FAILS(view(nop_M), "view: parameter must have 1,2 or 3 elements");
    EXPECT_FAILS(view(counting({2, 2})), "view: parameter must have 1,2 or 3 elements");
}

}  // namespace
