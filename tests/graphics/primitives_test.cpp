/*
 * Texts, patches and lines are created from coordinates, from property pairs or from both, and
 * then read back from the axes. The tests differ in what happens to objects already there: texts
 * and lines join them, while a patch takes their place. Calls that cannot be understood must
 * report an error and leave no new object.
 */
#include "tests/graphics/figure_fixture.h"

namespace {

using Primitives = GraphicsTest;

// line() without arguments reports this text too, although it names patch.
const char* const no_parameters = "patch needs to have at least one parameter";

TEST_F(Primitives, EachRowOfATextIsALabelAddedToThePlot) {
    const Array curve = plot(row({1, 2}));
    // Two rows of text need two x and two y; a row, a sparse column and a character matrix may be
    // mixed, since only the number of elements counts.
    const Array labels = text(args(row({1, 2}), sparse(column({0, 4})), text_rows({"ab", "cd"}), "Color", "r"));
    EXPECT_HAS(gca(), "Children", horzcat(curve, labels));
    EXPECT_HAS(labels(1), "Position", row({1, 0}), "String", "ab", "ChartType", "text", "Visible", "on");
    EXPECT_HAS(labels(2), "Position", row({2, 4}), "String", "cd", "Color", row({1, 0, 0}));
    EXPECT_TRUE(isstr(value(labels, "String")));
    EXPECT_HAS(text(args(1, 2, 3, "z")), "Position", row({1, 2, 3}), "ChartType", "text3");
    // Without arguments the label exists but is hidden; a property pair can show it.
    EXPECT_HAS(text(), "Visible", "off", "Type", "text");
    EXPECT_HAS(text(args("Visible", "on")), "Visible", "on");
}

TEST_F(Primitives, ABadTextMakesNoLabel) {
    const char* const usage = "text: use (x,y,'text') or (x,y,z,'text') or ('prop','value',...)";
    // An empty z still counts as given, so the message is the one for (x,y,z,'text'). One
    // coordinate or four fit neither form and give the usage text.
    const std::pair<Cell, const char*> cases[] = {
        {args(1, row({3, 4}), "ab"), "text(x,y,'text'): x,y,text must contain the same number of elements"},
        {args(1, 2, Array(), "ab"), "text(x,y,z,'text'): x,y,z,text must contain the same number of elements"},
        {args(1, 2), usage},
        {args(1, "a"), usage},
        {args(1, 2, 3, 4, "a"), usage},
    };
    for (const auto& c : cases) EXPECT_REPORTS(EXPECT_TRUE(isempty(text(c.first))), c.second);
    EXPECT_HAS(gca(), "Children", Array());
}

TEST_F(Primitives, TheColourOfAPatchIsASpecATripleOrData) {
    const Array x = row({0, 1, 1});
    const Array rgb = row({0.25, 0.5, 1});
    EXPECT_HAS(patch(args(x, x, "g", "Tag", "t")), "Type", "patch", "Color", row({0, 1, 0}), "Tag", "t");
    // The orientation decides: a 1x3 row is one colour for the whole patch, whereas the same
    // numbers as a column, further down, become CData with one value for each corner.
    const Array coloured = patch(args(x, x, rgb));
    EXPECT_HAS(coloured, "Color", rgb, "CData", Array());
    EXPECT_HAS(gca(), "Children", coloured, "View", 2);

    const Array solid = patch(args(x, x, -x, transpose(rgb)));
    EXPECT_HAS(solid, "ZData", -x, "CData", transpose(rgb));
    EXPECT_HAS(gca(), "Children", solid, "View", 3);

    const Array from_pairs = patch(args("FaceColor", "r"));
    EXPECT_HAS(from_pairs, "Type", "patch", "FaceColor", row({1, 0, 0}));
    EXPECT_HAS(gca(), "Children", from_pairs);

    EXPECT_REPORTS(EXPECT_ARRAY_EQ(patch(), -1), no_parameters);
    // Two coordinates without a colour are not a complete patch.
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(patch(args(x, x)), -1), "patch: cannot comprehend format");
}

TEST_F(Primitives, ALineIsAddedAndLeavesTheHoldStateAsItWas) {
    const Array x = row({0.5, 1.5});
    // "Add" has a capital to show that the state comes back exactly as it was spelled, not merely
    // with the same meaning.
    for (const char* state : {"replace", "Add"}) {
        cla();
        set(gca(), args("NextPlot", state));
        const Array flat = line(args(x, -x, "Color", "r"));
        const Array solid = line(args(x, x, -x));
        const Array bare = line(args("XData", x, "YData", x));
        EXPECT_HAS(flat, "YData", -x, "Color", row({1, 0, 0}));
        EXPECT_HAS(solid, "XData", x, "ZData", -x);
        EXPECT_HAS(bare, "ChartType", "plot", "XData", x);

        EXPECT_REPORTS(line(args(x, row({1, 2, 3}))), "plot: matrices not matching");
        EXPECT_REPORTS(EXPECT_ARRAY_EQ(line(x), -1), "line: cannot comprehend format");
        EXPECT_REPORTS(EXPECT_ARRAY_EQ(line(), -1), no_parameters);
        // Three objects remain even under "replace", and the three failed calls have added none.
        EXPECT_HAS(gca(), "Children", Array((BR(flat), solid, bare)), "NextPlot", state);
    }
}

}  // namespace
