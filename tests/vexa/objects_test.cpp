/*
 * Checks the engine's tree of figures, axes and their children by setting properties and reading
 * them back. Most cases start from the figure and axes of the fixture and need no picture.
 * Settings that must be refused are wrapped in EXPECT_REPORTS, which names the message expected.
 * Cases that limit memory or end the program run in a process of their own, and hand back their
 * verdict as its exit code.
 */
#include <cmath>
#include <cstdlib>

#include "tests/support/address_space.h"
#include "tests/vexa/engine_fixture.h"

using namespace engine;
using Objects = EngineTest;

TEST_F(Objects, FiguresTakeTheLowestFreeNumberAndTheLastUsedIsCurrent) {
    EXPECT_EQ(figure, 1);
    EXPECT_EQ(vexa_create("Figure", 3), 3);
    EXPECT_EQ(vexa_create("FIGURE", -1), 2);
    // Creating a figure that exists makes it current and keeps its children, as the next line
    // shows.
    EXPECT_EQ(vexa_create("Figure", 1), 1);
    EXPECT_EQ(numbers(1, "Children"), Numbers{axes});
    // The figures were last used in the order 3, 2, 1. So killing 1 makes 2 current, then 3, and
    // then -1 says that none is left.
    for (const double next : {2, 3, -1}) {
        put(vexa_current_figure(), "Kill");
        EXPECT_EQ(vexa_current_figure(), next);
    }
    EXPECT_LT(vexa_create("Figure", 0), 0);
    EXPECT_LT(vexa_create("gadget", -1), 0);
}

TEST_F(Objects, ClassesHaveTheirTypes) {
    const char* cases[][3] = {
        {"axes", "", "axes"},         {"line", "stem", "line"},   {"line", "text3", "text"},
        {"line", "patch", "patch"},   {"patch", "", "patch"},     {"surface", "mesh", "surface"},
        {"Listbox", "", "uicontrol"}, {"menuitem", "", "uimenu"}, {"contextmenu", "", "uicontextmenu"}};
    for (const auto& [class_name, chart_type, type] : cases) {
        const double handle = make(class_name, figure, {{"ChartType", chart_type}});
        EXPECT_EQ(words(handle, "type"), type);
        // Whole numbers are left to figures; the handles of all other objects have a fraction.
        EXPECT_NE(handle, std::floor(handle));
    }
}

TEST_F(Objects, AnyPropertyReadsBackAsSet) {
    put(axes, "Whatever", array({1, 2, 2}, {65, 66, 67, 68}, true));
    // Names of properties are found whatever their case. The shape and the mark of text must
    // survive as well as the elements.
    const miniM read = *vexa_get(axes, "WHATEVER");
    EXPECT_EQ(elements_of(read), (Numbers{65, 66, 67, 68}));
    EXPECT_TRUE(read.isstr && read.ndims == 3 && read.size(3) == 2);
    EXPECT_EQ(numbers(axes, "NeverSet"), Numbers{});
}

TEST_F(Objects, ColoursReadBackAsTriples) {
    // The same colour as a triple, a palette number, a number with red in its lowest byte, a
    // letter and a name. In the third, green counts 256 and blue 65536.
    for (const miniM& cyan : {miniM(0, 1, 1), miniM(-102), miniM(256 * 255 + 65536 * 255), miniM("c"), miniM("Cyan")}) {
        EXPECT_EQ(numbers(make("line", axes, {{"Color", cyan}}), "Color"), (Numbers{0, 1, 1}));
    }
    // The axes were white, so their inverse is black.
    put(figure, "InverseColor");
    EXPECT_EQ(numbers(axes, "Color"), (Numbers{0, 0, 0}));
}

TEST_F(Objects, UnusableSettingsAreReportedAndChangeNothing) {
    const double line = make("line", axes);
    // The line is a child of the axes, so this would close the tree into a ring.
    EXPECT_REPORTS(put(axes, "Parent", line), "set: Parent must be neither the object nor one of its descendants");
    EXPECT_REPORTS(put(axes, "Position", miniM(1, 2)), "set: Position must be [left bottom width height]");
    EXPECT_REPORTS(put(line, "Color", "mauve"), "set: Color must be a colour");
    EXPECT_REPORTS(put(7.25, "Tag", "a"), "Invalid graphics handle 7.25");
    EXPECT_REPORTS(EXPECT_EQ(numbers(-1, "Tag"), Numbers{}), "Invalid graphics handle -1");
    EXPECT_EQ(numbers(axes, "Parent"), Numbers{figure});
    EXPECT_EQ(numbers(axes, "Position"), (Numbers{0, 0, 1, 1}));
}

// Sets a property of a dead handle to a value of 256 MB, with room for no copy of it, and exits with 0 if only the
// handle is reported.
[[maybe_unused]] void set_a_dead_handle_without_room() {
    const int extents[] = {4096, 8192};
    // Made before the limit is set: 4096 * 8192 elements of 8 bytes are 256 MB, four times the 64
    // MB given below.
    const miniM large(2, extents, false);
    limit_address_space(std::size_t{64} << 20);
    put(7.25, "UserData", large);
    std::exit(take_errors() == std::vector<std::string>{"Invalid graphics handle 7.25"} ? 0 : 1);
}

// A value for a dead handle is refused before it is copied.
TEST_F(Objects, AValueForADeadHandleIsNotCopied) {
    EXPECT_EXIT(set_a_dead_handle_without_room(), testing::ExitedWithCode(0), "");
}

// Kills two axes that hold a line each with the heap full, and exits with 0 if the one that no figure names went, and
// the current one, whose figure must then name another, was reported once and left in its place and current. The
// reports are counted without a block of the heap.
[[maybe_unused]] void kill_axes_with_the_heap_full(double figure, double current) {
    const double other = make("axes", figure);
    for (const double axes : {current, other}) make("line", axes);
    // Set explicitly, so that it does not matter which axes creation left as the current ones.
    put(figure, "CurrentAxes", current);
    // Made while there is still memory, and passed to vexa_set directly, as put would make a new
    // record during the kill.
    const miniM nothing;
    vexa_set_error_handler(count_report);
    limit_address_space(std::size_t{64} << 20);
    {
        // The heap is full until the end of this block. The checks after it build vectors and need
        // memory again.
        const FullHeap full;
        vexa_set(other, "Kill", &nothing);
        // Exit code 1 stands for the first kill, which must succeed without a report, and 2 for
        // the second, which must be refused.
        if (!report_counts().none() || vexa_is_handle(other)) std::exit(1);
        vexa_set(current, "Kill", &nothing);
    }
    const bool in_place =
        numbers(current, "Parent") == Numbers{figure} && numbers(figure, "CurrentAxes") == Numbers{current};
    std::exit(report_counts().one_refusal() && in_place ? 0 : 2);
}

TEST_F(Objects, WithTheHeapFullAKillGoesOrLeavesTheAxesInPlace) {
#ifdef SANITIZED_BUILD
    GTEST_SKIP() << limit_out_of_reach;
#else
    EXPECT_EXIT(kill_axes_with_the_heap_full(figure, axes), testing::ExitedWithCode(0), "");
#endif
}

TEST_F(Objects, KillingLeavesNoDeadHandleBehind) {
    const double doomed = make("axes", figure);
    const double line = make("line", doomed);
    const double other_figure = vexa_create("Figure", -1);
    put(figure, {{"CurrentAxes", doomed}, {"CurrentObject", line}});
    put(other_figure, "CurrentAxes", doomed);
    put(doomed, "Kill");
    // The root itself cannot be killed: both figures are still there below.
    put(0, "Kill");
    EXPECT_FALSE(vexa_is_handle(line));
    // A figure whose current axes die falls back on others that it has, here those of the fixture.
    // The second figure has none and gets -1.
    EXPECT_EQ(numbers(figure, "CurrentAxes"), Numbers{axes});
    EXPECT_EQ(numbers(other_figure, "CurrentAxes"), Numbers{-1});
    EXPECT_EQ(numbers(figure, "CurrentObject"), Numbers{});
    // Handles of dead objects are not given out again, so an old handle cannot come to mean a new
    // object.
    EXPECT_GT(make("line", axes), line);
}

TEST_F(Objects, NewAxesRemoveOnlyThoseTheyCover) {
    // The inset is 0.005 wider than the place cleared below and still counts as covered. The
    // fixture's axes fill the whole figure, so they overlap that place but stay.
    const double inset = make("axes", figure, {{"Position", miniM(0.5, 0.5, 0.305, 0.3)}});
    put(figure, "KillUnderlyingAxes", miniM(0.5, 0.5, 0.3, 0.3));
    EXPECT_FALSE(vexa_is_handle(inset));
    EXPECT_TRUE(vexa_is_handle(axes));
}

TEST_F(Objects, ALabelReplacesTheFormerAndClearKeepsThePlace) {
    name_axes(axes, "Title", "first");
    name_axes(axes, "Title", "second");
    // The second title is the only child left, so the first was killed when it was replaced.
    EXPECT_EQ(numbers(axes, "Children"), numbers(axes, "Title"));
    // Clear comes last and undoes the grid, but keeps the tag and the position.
    put(axes, {{"Tag", "mine"}, {"XGrid", "on"}, {"Position", miniM(0, 0, 0.5, 1)}, {"Clear", 0.0}});
    EXPECT_EQ(words(axes, "XGrid") + words(axes, "Tag"), "offmine");
    EXPECT_EQ(numbers(axes, "Position")[2], 0.5);
}

TEST_F(Objects, UnitsChangeThePositionButNotThePlace) {
    put(axes, {{"Position", miniM(0.25, 0, 0.5, 1)}, {"Units", "pixels"}});
    // The figure is 560 by 420 pixels, so 0.25 and 0.5 of its width are 140 and 280.
    EXPECT_EQ(numbers(axes, "Position"), (Numbers{140, 0, 280, 420}));
    put(axes, "Units", "points");
    // A point is 4/3 of a pixel here: 420 * 0.75 = 315.
    EXPECT_DOUBLE_EQ(numbers(axes, "Position")[3], 315);
}

TEST_F(Objects, PointsAreCopiedWithTheirStrides) {
    const double data[] = {1, 2, 3, 4};
    const double line = make("line", axes);
    // A stride of 2 takes every other element, and a stride of 0 takes them one after the other,
    // as 1 does.
    vexa_set_points(line, 2, data, 2, data + 1, 2, data, 0);
    EXPECT_EQ(numbers(line, "XData"), (Numbers{1, 3}));
    EXPECT_EQ(numbers(line, "YData"), (Numbers{2, 4}));
    EXPECT_EQ(numbers(line, "ZData"), (Numbers{1, 2}));
    const double surface = make("surface", axes, {{"Size", miniM(3, 2)}});
    // A size of 3 by 2 needs 6 points, and 4 are given.
    EXPECT_REPORTS(vexa_set_points(surface, 4, data, 1, data, 1, data, 0),
                   "The points of a surface do not match its Size");
}

// Without data the limits are 0 and 1. NaN and infinity are passed over, and equal values get 1 on
// either side. A logarithmic scale leaves out what is not positive and ends at whole powers of
// ten. Bars include their base at 0.
TEST_F(Objects, AutomaticLimitsCoverTheFiniteData) {
    const struct {
        const char* type;
        const char* scale;
        Numbers y, limits;
    } cases[] = {{"plot", "linear", {}, {0, 1}},
                 {"plot", "linear", {0.13, NAN, 0.87, INFINITY}, {0.1, 0.9}},
                 {"plot", "linear", {5, 5}, {4, 6}},
                 {"plot", "log", {-1, 0.02, 300}, {0.01, 1000}},
                 {"bar", "linear", {7, 9.5}, {0, 10}}};
    for (const auto& [type, scale, y, limits] : cases) {
        put(axes, {{"KillChilds", 0.0}, {"YScale", scale}});
        chart(axes, type, Numbers(y.size(), 1), y);
        EXPECT_EQ(numbers(axes, "YLim"), limits);
    }
    // The mode must be manual before the children go, or the empty axes would return to 0 and 1.
    // The limits that stay are those of the last case.
    put(axes, {{"YLimMode", "manual"}, {"KillChilds", 0.0}});
    EXPECT_EQ(numbers(axes, "YLim"), (Numbers{0, 10}));
}

TEST_F(Objects, AZoomCanBeUndone) {
    // A factor of 2 halves the range about its middle: 0 to 8 becomes 2 to 6.
    put(axes, {{"XLim", miniM(0, 8)}, {"ZoomFactor", 2}});
    EXPECT_EQ(numbers(axes, "XLim"), (Numbers{2, 6}));
    put(axes, "ZoomFactor", "out");
    EXPECT_EQ(numbers(axes, "XLim"), (Numbers{0, 8}));
}

TEST_F(Objects, TheLabelOfAListIsItsChosenItem) {
    EXPECT_EQ(words(make("popupmenu", figure, {{"String", "one|two|three"}, {"Value", 2}}), "Label"), "two");
}

TEST_F(Objects, NothingBlocksWithoutADisplay) {
    vexa_show();
    vexa_wait();
    vexa_wait_for(figure);
    vexa_wait_all_closed();
    EXPECT_EQ(vexa_button_press(0), -1);
    const char* texts[] = {"heading", "choice"};
    const int lines = 1;
    // Filled beforehand, so that the check below shows that a dialog without an answer empties
    // both.
    char file[8] = "x", directory[8] = "x";
    char* answers[] = {file};
    EXPECT_EQ(vexa_menu(texts, 2), 0);
    EXPECT_EQ(vexa_input_dialog("", texts, &lines, texts, 1, answers, 8), 0);
    EXPECT_EQ(vexa_open_file_dialog("*", "", file, 8, directory, 8), 0);
    EXPECT_EQ(std::string(file) + directory, "");
    EXPECT_EQ(vexa_color_dialog(0, 255), -1);
    // The answer becomes the exit code, 2, and the question must appear on the error stream.
    EXPECT_EXIT(std::exit(vexa_message_box("Go on?", "", "quest")), testing::ExitedWithCode(2), "Go on\\?");
}
