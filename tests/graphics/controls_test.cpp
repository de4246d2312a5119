/*
 * Checks how controls, menus and wait bars are created, parented and drawn. Properties are read
 * back through EXPECT_HAS, and two tests also sample the captured picture. The tests rely on
 * starting without figures, so the first control or menu item that needs a figure lands in a new
 * figure 1.
 */
#include "tests/graphics/figure_fixture.h"

namespace {

using Controls = GraphicsTest;

TEST_F(Controls, APushButtonInANewFigureIsTheDefault) {
    EXPECT_HAS(uicontrol(), "Type", "uicontrol", "Style", "pushbutton", "Parent", 1, "Visible", "on", "UserData", 0);
    EXPECT_HAS(uicontrol(args("visible", "off", "UserData", 3)), "Visible", "off", "UserData", 3);
}

TEST_F(Controls, TheParentLeadsOrIsAPair) {
    figure();
    figure();
    EXPECT_HAS(uicontrol(args(1, "Style", "text", "String", "x")), "Parent", 1, "Style", "text", "String", "x");
    EXPECT_HAS(uicontrol(args("parent", 1)), "Parent", 1);
    // With no parent given, the current figure 2 takes the control, unlike the two calls above
    // that name figure 1.
    EXPECT_HAS(uicontrol(args("Style", "ListBox")), "Parent", 2, "Value", 1);
}

TEST_F(Controls, UnitsApplyToAPositionBeforeThem) {
    // Units comes last yet decides how Position is read. In a window of 560 by 420 pixels, 0.5 *
    // 560 = 280, 0.5 * 420 = 210, 0.25 * 560 = 140 and 0.25 * 420 = 105.
    const Array control = uicontrol(args("Position", row({0.5, 0.5, 0.25, 0.25}), "Units", "normalized"));
    set(control, args("Units", "pixels"));
    EXPECT_HAS(control, "Position", row({280, 210, 140, 105}));
}

TEST_F(Controls, AStyleMakesNothingButAControl) {
    for (const char* style : {"dial", "", "Figure", "axes", "line", "patch", "surface", "menuitem", "ContextMenu"}) {
        EXPECT_REPORTS(EXPECT_ARRAY_EQ(uicontrol(args("Style", style)), -1), "uicontrol: unknown object style");
    }
    // Only the root and figure 1 exist, so a refused style leaves no object in the figure that was
    // opened for it.
    EXPECT_ARRAY_EQ(findobj(), row({0, 1}));
}

TEST_F(Controls, AControlIsPartOfThePicture) {
    uicontrol(args("Style", "text", "Position", row({0, 0, 280, 210}), "BackgroundColor", "r"));
    EXPECT_ARRAY_EQ(colour_at(capture(), 0.25, 0.25), row({1, 0, 0}));
}

TEST_F(Controls, MenuItemsHangFromTheFigureUnlessGivenAParent) {
    const Array context = uicontextmenu(args("Tag", "mine"));
    EXPECT_HAS(context, "Type", "uicontextmenu", "Tag", "mine", "UserData", 0);
    EXPECT_HAS(uimenu(args(context, "Label", "Cut")), "Parent", context, "Label", "Cut");
    EXPECT_HAS(uimenu(args("Label", "Copy", "parent", context)), "Parent", context, "Label", "Copy");
    // An item that names the context menu as its parent opens no figure; the next one, without a
    // parent, does.
    EXPECT_ARRAY_EQ(ishandle(1), 0);
    EXPECT_HAS(uimenu(args("Label", "File")), "Parent", 1, "Label", "File");
    EXPECT_HAS(uimenu(), "Type", "uimenu", "Parent", 1, "UserData", 0);
    deleteobj(context);
}

TEST_F(Controls, UmtoggleTicksAllButExactlyOn) {
    // Capital ON counts as not ticked, because only the exact word "on" turns into "off".
    for (const auto& [before, after] : {std::pair("off", "on"), {"on", "off"}, {"ON", "on"}}) {
        const Array item = uimenu(args("Checked", before));
        EXPECT_EQ(text(umtoggle(item)), after);
        EXPECT_HAS(item, "Checked", after);
    }
    EXPECT_ENDS_PROCESS(umtoggle(nop_M), "idx out of matrix");
}

TEST_F(Controls, PopupstrAndTextwrapHandBackTexts) {
    const Array list = uicontrol(args("Style", "popupmenu", "String", "one|two", "Value", 2));
    EXPECT_EQ(text(popupstr(list)), "two");
    const std::string long_line(200, 'x');
    EXPECT_EQ(text(textwrap(list, args(long_line.c_str())).r()), long_line);
}

TEST_F(Controls, WaitbarMovesTheBarOfTheLatestWindow) {
    const Array first = waitbar(30, TM("Loading"));
    // 374.5 + 275 / 2 = 512 and 338 + 92 / 2 = 384, so the window is centred on (512, 384).
    EXPECT_HAS(first, "Position", row({374.5, 338, 275, 92}), "Title", "status", "Resize", "off");
    EXPECT_HAS(findobj(args(first, "Style", "text")), "String", "Loading");

    const Array second = waitbar(0, TM("Solving"));
    // Of several values the first counts, here 60, and the older window keeps its 30.
    EXPECT_ARRAY_EQ(waitbar(row({60, 70})), second);
    EXPECT_ARRAY_EQ(gcf(), second);
    EXPECT_HAS(findobj(args(first, "Style", "progressbar")), "Value", 30);
    EXPECT_HAS(findobj(args(second, "Style", "progressbar")), "Value", 60, "Min", 0, "Max", 100);
    const Array picture = capture(second);
    // The bar ends between the two samples: the one at half the width is on it, the one at 0.65 on
    // the light rest.
    EXPECT_LT(colour_at(picture, 0.5, 0.26).r(1), 0.5);
    EXPECT_GT(colour_at(picture, 0.65, 0.26).r(1), 0.9);
}

TEST_F(Controls, WaitbarNeedsItsWindow) {
    const char* message = "waitbar(x): should initialize with waitbar(x,title) first";
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(waitbar(0.5), -1), message);
    figure_close(waitbar(0, TM("")));
    // An ordinary current figure does not stand in for the closed window.
    figure();
    EXPECT_REPORTS(waitbar(50), message);
}

}  // namespace
