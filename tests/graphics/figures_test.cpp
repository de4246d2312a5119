/*
 * Checks how figures are numbered, selected, cleared, closed, coloured and captured. Figures are
 * children of the root, object 0, so reading its Children shows which ones a call made or removed.
 * Commands that need a figure open figure 1 when there is none, and many tests begin that way.
 */
#include "tests/graphics/figure_fixture.h"

namespace {

using Figures = GraphicsTest;

const char* const not_one_number = "figure_close(i) must be a number";

TEST_F(Figures, ANewFigureIsCurrentAndInitialised) {
    set(0, TM("DefaultFigureColor"), row({0, 0.5, 1}));
    EXPECT_ARRAY_EQ(gcf(), 1);
    EXPECT_ARRAY_EQ(figure(7), 7);
    EXPECT_HAS(gcf(), "FigureIndex", 7, "Parent", 0, "Visible", "on", "CurrentAxes", -1, "ColorMap", jet(), "Color",
               row({0, 0.5, 1}), "DefaultAxesColor", row({1, 1, 1}), "DefaultAxesPosition", row({0, 0, 1, 1}));
}

TEST_F(Figures, SelectingAFigureLeavesItsContents) {
    figure(2);
    const Array curve = plot(row({1, 2}));
    figure(5);
    // The fraction is dropped, so 2.5 selects the existing figure 2 and its curve survives.
    EXPECT_ARRAY_EQ(figure(2.5), 2);
    EXPECT_ARRAY_EQ(gcf(), 2);
    EXPECT_TRUE(istrue(ishandle(curve)));

    // 0.5 is refused as well, and so is the handle of an axes. The check of Children below proves
    // that no refused number opened a figure.
    for (const double number : {0.0, 0.5, -2.0, NaN.r(), scalar(gca())}) EXPECT_ARRAY_EQ(figure(number), -1) << number;
    EXPECT_ARRAY_EQ(value(0, "Children"), row({2, 5}));
    EXPECT_ENDS_PROCESS(figure(args(Array())), "idx out of matrix");
}

TEST_F(Figures, PairsAlwaysMakeANewFigure) {
    // The leading 3 does not choose the number; the new figure takes the first free one, 1.
    EXPECT_ARRAY_EQ(figure(args(3, "Name", "first")), 1);
    EXPECT_HAS(1, "Name", "first");
    EXPECT_HAS(dialog(args("Resize", "on")), "FigureIndex", 2, "MenuBar", "off", "NumberTitle", "off", "Resize", "on");
}

TEST_F(Figures, ClearingRestoresTheColoursOnlyOnReset) {
    const Array curve = plot(row({1, 2}));
    set(gcf(), args("Color", "r", "ColorMap", row({0, 0, 0})));
    // A word other than reset, in any case of letters, clears the contents but keeps the red
    // background.
    clf(TM("other"));
    EXPECT_FALSE(istrue(ishandle(curve)));
    EXPECT_HAS(gcf(), "Children", Array(), "CurrentAxes", -1, "Color", row({1, 0, 0}));
    clf(TM("RESET"));
    EXPECT_HAS(gcf(), "Color", value(0, "DefaultFigureColor"), "ColorMap", jet(64));
}

TEST_F(Figures, Closing) {
    figure_close();
    for (int number = 1; number <= 4; ++number) figure(number);
    figure_close(0);
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(figure_close(row({1, 2})), -1), not_one_number);
    EXPECT_REPORTS(figure_close(nop_M), not_one_number);
    // Without an argument the current figure goes, here 4, the last one made. With 2 closed next,
    // 1 and 3 remain.
    figure_close();
    figure_close(2, TM("force"));
    EXPECT_ARRAY_EQ(value(0, "Children"), row({1, 3}));
    figure_close(TM("anything"));
    EXPECT_HAS(0, "Children", Array());
}

TEST_F(Figures, WhitebgTakesAFigureOrAColour) {
    whitebg(TM("r"));
    EXPECT_HAS(1, "DefaultAxesColor", row({1, 0, 0}));
    figure(2);
    // A figure number flips that figure's axes colour to its complement, (1, 0, 0) to (0, 1, 1).
    // Figure 2 stays current and takes the blue of the next call.
    whitebg(1);
    whitebg(row({0, 0, 1}));
    EXPECT_HAS(1, "DefaultAxesColor", row({0, 1, 1}));
    EXPECT_HAS(2, "DefaultAxesColor", row({0, 0, 1}));
}

TEST_F(Figures, CaptureAndPrintShowThePlot) {
    patch(args(row({0, 1, 1, 0}), row({0, 0, 1, 1}), "r"));
    // The square spans 0 to 1 of an x axis from 0 to 2, so it fills the left half: the sample at
    // 0.3 is on it, the one at 0.8 is not.
    axis(row({0, 2, 0, 1}));
    Array picture, map;
    capture(i_o, picture, map);
    ASSERT_EQ(sizes(picture), (std::vector{420, 560, 3}));
    EXPECT_ARRAY_EQ(colour_at(picture, 0.3, 0.5), row({1, 0, 0}));
    EXPECT_ARRAY_EQ(colour_at(picture, 0.8, 0.5), row({1, 1, 1}));
    EXPECT_ARRAY_EQ(map, jet());

    print();
    EXPECT_EQ(read_file("figure1.png").substr(1, 3), "PNG");
}

TEST_F(Figures, TheDefaultMapRunsFromBlueToRed) {
    EXPECT_ARRAY_EQ(jet()(row({1, 32, 64}), c_p), matrix({{0, 0, 0.5625}, {0.5, 1, 0.5625}, {0.5625, 0, 0}}));
    // Maps this short do not span blue to red: two entries are white and yellow, one is white.
    EXPECT_ARRAY_EQ(jet(2), matrix({{1, 1, 1}, {1, 1, 0}}));
    EXPECT_ARRAY_EQ(jet(1), row({1, 1, 1}));
}

TEST_F(Figures, UnavailableFunctionsOnlyAnswer) {
    EXPECT_EQ(text(light()), "Stub called.");
    EXPECT_EQ(text(web(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, TM("x"))), "Stub called.");
    Array x = 1, y = 2;
    EXPECT_EQ(text(getline(x, y, i_o, x, y)), "Stub called.");
    EXPECT_EQ(text(getline(0, 0, 0)), "Stub called.");
    // The outputs handed to getline keep their old values.
    EXPECT_ARRAY_EQ(horzcat(x, y), row({1, 2}));
    EXPECT_HAS(0, "Children", Array());
}

}  // namespace
