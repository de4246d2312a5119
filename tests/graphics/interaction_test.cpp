/*
 * Queued presses stand in for a user here, since these tests run without a display. The helpers
 * put presses in a queue, and a later ginput or gtext takes them while it waits, so they must be
 * queued before that call and in the order in which they are to happen. The fixture fixes the axes
 * at x from 0 to 10 and y from 100 to 200, so that a click in pixels has known data coordinates.
 * Other tests cover uiwait, the watch pointer and zoom.
 */
#include "tests/graphics/figure_fixture.h"

namespace {

class Interaction : public GraphicsTest {
protected:
    Interaction() { axis(row({0, 10, 100, 200})); }

    // At a point in pixels from the bottom left of the figure.
    static void click(const Array& object, double x, double y, int button = 1) {
        // The press runs after click() has returned, so the lambda copies its arguments;
        // references would dangle.
        queue_press([=] {
            // Runs in the middle of the wait, where the pointer must be the cross; the tests look
            // for the arrow afterwards.
            EXPECT_HAS(gca(), "Pointer", "cross");
            set(gcf(), args("CurrentObject", object, "CurrentPoint", row({x, y}), "CurrentCharacter", button));
            return 0;
        });
    }

    static void type(const char* key) {
        queue_press([=] {
            set(gcf(), args("CurrentCharacter", key));
            // A key press gives 1 where a mouse press gives 0.
            return 1;
        });
    }
};

// Four presses are queued, but the one on the figure and the key are passed over, so the two
// points are the first and the last press.
TEST_F(Interaction, GinputCountsOnlyClicksOnTheCurrentAxes) {
    click(gca(), 280, 210);
    click(gcf(), 1, 1);
    type("a");
    click(gca(), 420, 105, 3);
    Array x, y, buttons;
    const Array points = ginput(2, i_o, x, y, buttons);
    EXPECT_ARRAY_NEAR(x, column({5, 7.6}), 0.1);
    EXPECT_ARRAY_NEAR(y, column({150, 122}), 0.05);
    EXPECT_ARRAY_EQ(buttons, column({1, 3}));
    EXPECT_ARRAY_EQ(points, horzcat(x, y));
    EXPECT_HAS(gca(), "Pointer", "arrow");
}

TEST_F(Interaction, EnterEndsGinput) {
    click(gca(), 280, 210);
    type("\r");
    EXPECT_EQ(sizes(ginput()), (std::vector{1, 2}));
    EXPECT_TRUE(isempty(ginput(0)));
    EXPECT_HAS(gca(), "Pointer", "arrow");
}

TEST_F(Interaction, GinputKeepsItsPointsWhenACallbackDestroysTheAxes) {
    click(gca(), 280, 210);
    queue_press([] {
        figure_close();
        return 0;
    });
    EXPECT_EQ(sizes(ginput()), (std::vector{1, 2}));
    // Closing the figure inside the wait must not make ginput open a new one.
    EXPECT_HAS(0, "Children", Array());
}

TEST_F(Interaction, GtextLabelsTheClickedPoint) {
    click(gca(), 280, 210);
    EXPECT_TRUE(has(gtext(TM("here")), args("Position", row({5, 150})), 0.1));
    EXPECT_HAS(value(gca(), "Children"), "String", "here");
}

TEST_F(Interaction, WithoutADisplayNothingWaits) {
    EXPECT_ARRAY_EQ(waitforbuttonpress(), -1);
    EXPECT_ARRAY_EQ(checkforbuttonpress(), -1);
    waitfor(gcf());
    EXPECT_TRUE(isempty(ginput(3)));
    EXPECT_TRUE(isempty(gtext(TM("nowhere"))));
    // With nothing to wait for, ginput leaves the cross in place and gtext adds no label.
    EXPECT_HAS(gca(), "Children", Array(), "Pointer", "cross");
    EXPECT_ENDS_PROCESS(waitfor(nop_M), "idx out of matrix");
    EXPECT_ENDS_PROCESS(ginput(nop_M), "idx out of matrix");
}

TEST_F(Interaction, UiwaitAndUiresumeSelectOnlyOpenFigures) {
    const Array first_axes = gca();
    figure();
    uiwait(1);
    EXPECT_ARRAY_EQ(gcf(), 1);
    uiresume(2);
    // Figure 2 is current by now. An unused number, the root, a fraction, NaN and an axes handle
    // must neither change that nor open a figure.
    for (const Array& other : {Array(7), Array(0), Array(1.5), Array(NAN), first_axes}) {
        uiwait(other);
        uiresume(other);
    }
    EXPECT_ARRAY_EQ(gcf(), 2);
    EXPECT_HAS(0, "Children", row({1, 2}));
}

TEST_F(Interaction, TheWatchGoesToTheGivenFigureButTheCurrentOneIsReturned) {
    figure();
    EXPECT_ARRAY_EQ(watchon(1), 2);
    EXPECT_HAS(1, "Pointer", "watch");
    EXPECT_HAS(watchon(), "Pointer", "watch");
    EXPECT_HAS(watchoff(), "Pointer", "arrow");
}

TEST_F(Interaction, ZoomingByAFactorNarrowsTheLimits) {
    zoom();
    EXPECT_HAS(gca(), "ZoomFactor", "on");
    zoom(2);
    // The centre 5 stays and the half width 5 is divided by 2, which gives 2.5 to 7.5.
    EXPECT_TRUE(has(gca(), args("XLim", row({2.5, 7.5})), 1e-12));
    zoom(TM("out"));
    EXPECT_HAS(gca(), "XLim", row({0, 10}));
}

}  // namespace
