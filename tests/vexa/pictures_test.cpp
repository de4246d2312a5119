/*
 * Draws charts, captures the figure and compares single pixels or counts of pixels with pure
 * colours. Places are mostly given in data units, which Picture turns into pixels by asking the
 * axes, so those probes need flat axes with linear scales. Views in three dimensions are judged by
 * counting a colour in a part of the picture. The fixture keeps the figure small and sets a map of
 * three colours, from which the expected colours of surfaces, images and markers follow.
 */
#include <cmath>
#include <filesystem>
#include <numbers>

#include "tests/vexa/engine_fixture.h"

using namespace engine;

namespace {

// The colours, not the colormaps of these names.
using engine::black, engine::grey, engine::white;

class Pictures : public EngineTest {
protected:
    Pictures() {
        // The rows of the map are red, green and blue, so the indices 1, 2 and 3 give these
        // colours.
        put(figure, {{"Position", miniM(0, 0, 280, 210)}, {"ColorMap", array({3, 3}, {1, 0, 0, 0, 1, 0, 0, 0, 1})}});
    }
};

struct Probe {
    double x, y;
    Colour colour;
};

void expect_colours(double figure, double axes, std::initializer_list<Probe> probes) {
    // One capture serves all the probes, so they see the same drawing.
    const Picture picture(figure);
    for (const auto& [x, y, colour] : probes) EXPECT_EQ(picture.at_data(axes, x, y), colour) << x << ", " << y;
}

// The line is 4 wide so that a probe on its path meets full red and not an edge. The list's
// elements live as long as this constant, so tests can share it.
const Properties thick_red = {{"Color", "r"}, {"LineWidth", 4}};

TEST_F(Pictures, EverythingWrittenStaysInsideTheMargin) {
    // Ranges that differ this much in scale call for long tick labels, which press hardest on the
    // margin.
    chart(axes, "plot3", {0, 123456}, {-1e-7, 1e-7}, {0, 1e9});
    for (const char* name : {"XLabel", "YLabel", "ZLabel", "Title"}) name_axes(axes, name, "Name");
    for (const miniM& view : {miniM(2), miniM(3), miniM(120, -40)}) {
        put(axes, "View", view);
        const Picture picture(figure);
        // The inner part takes columns 3 to 276 and rows 2 to 207, which is 274 by 206 pixels. The
        // grey pixels outside it must be as many as all pixels outside it, so nothing is drawn in
        // the margin.
        EXPECT_EQ(picture.count(grey) - picture.count(grey, 0.0125, 0.0125, 0.9875, 0.9875), 280 * 210 - 274 * 206);
    }
}

TEST_F(Pictures, LinesPassThroughTheirPointsAndBreakAtNaN) {
    chart(axes, "plot", {0, 1, 2, 3, 4}, {0, 2, NAN, 2, 4}, {}, thick_red);
    // The point (2, 2) would be red if the points on either side of the NaN were joined.
    expect_colours(figure, axes, {{0.5, 1, red}, {2, 2, white}, {3.5, 3, red}, {0.5, 3, white}});
}

TEST_F(Pictures, ThinningKeepsASpikeOfOnePoint) {
    Numbers x, y;
    for (int k = 0; k <= 20000; ++k) {
        x.push_back(k);
        // One point in 20001 stands out, on a picture 280 pixels wide, so leaving out points at
        // regular steps could lose it.
        y.push_back(k == 7777 ? 1 : 0.25);
    }
    chart(axes, "plot", x, y, {}, thick_red);
    expect_colours(figure, axes, {{7777, 0.8, red}, {9000, 0.8, white}});
}

TEST_F(Pictures, LinesAreCutAtTheLimitsHoweverFarTheyGo) {
    chart(axes, "plot", {-1e6, 1e6}, {-1e6, 1e6}, {}, thick_red);
    put(axes, {{"XLim", miniM(0, 1)}, {"YLim", miniM(0, 2)}, {"YDir", "reverse"}});
    // The point (1.04, 1.04) is on the line but beyond the limit of x, so the figure's grey must
    // show there.
    expect_colours(figure, axes, {{0.5, 0.5, red}, {0.5, 1.5, white}, {1.04, 1.04, grey}});
    // With y reversed, 0 lies higher in the picture than 2.
    EXPECT_GT(place_of(axes, 0, 0)[1], place_of(axes, 0, 2)[1]);
}

TEST_F(Pictures, ChartTypesHaveTheirShapes) {
    const struct {
        const char* type;
        Probe inked, blank;
    } cases[] = {{"stem", {2, 1, red}, {1.5, 2, white}},     {"stairs", {1.7, 1, red}, {1.5, 2, white}},
                 {"area", {2, 0.5, red}, {1.2, 2.5, white}}, {"bar", {2.3, 2.5, red}, {1.5, 0.5, white}},
                 {"barh", {2.5, 2.3, red}, {2.5, 3, white}}, {"errorbar", {2, 2.2, red}, {2, 1.5, white}},
                 {"patch", {2, 2, red}, {2, 1.2, white}}};
    for (const auto& [type, inked, blank] : cases) {
        SCOPED_TRACE(type);
        put(axes, "KillChilds");
        // Area, bar, barh and patch have a face to probe; the others consist of lines and need the
        // greater width.
        const bool filled = type[0] == 'a' || type[0] == 'b' || type[0] == 'p';
        // The third list serves as the errors of the errorbar: at x = 2 it runs from 2 to 4, so
        // 2.2 is inked and 1.5 is not.
        chart(axes, type, {1, 2, 3}, {1, 3, 2}, {1, 1, 1}, {{"Color", "r"}, {"LineWidth", filled ? 1 : 4}});
        expect_colours(figure, axes, {inked, blank});
    }
}

TEST_F(Pictures, BarsOfOneGroupStandSideBySideOrStack) {
    const double first = chart(axes, "bar", {1, 2}, {1, 1}, {}, {{"Color", "r"}});
    const double second = chart(axes, "bar", {1, 2}, {2, 2}, {}, {{"Color", "g"}});
    expect_colours(figure, axes, {{0.8, 0.5, red}, {1.2, 0.5, green}, {0.8, 1.5, white}});
    for (const double series : {first, second}) put(series, "Stacktype", "stacked");
    // Stacked bars share the full width, so red now fills 1.2 as well, and green lies on top of it
    // from 1 to 3.
    expect_colours(figure, axes, {{1.2, 0.5, red}, {0.8, 2.5, green}});
}

TEST_F(Pictures, RoundChartsTurnCounterclockwise) {
    chart(axes, "pie", {1, 2, 3}, {1, 1, 2});
    // The shares are a quarter, a quarter and a half, laid from the top to the left: red upper
    // left, green lower left, blue on the right.
    expect_colours(figure, axes, {{-0.4, 0.4, red}, {-0.4, -0.4, green}, {0.5, 0, blue}, {1.2, 1.2, grey}});
    put(axes, "KillChilds");
    chart(axes, "polar", {0, 0.75 * std::numbers::pi}, {0, 2}, {}, thick_red);
    // The line runs from the centre to radius 2 at 135 degrees. The second probe has radius 1.56,
    // inside the white disc, and the third 2.69, outside it.
    expect_colours(figure, axes, {{-1, 1, red}, {1.1, -1.1, white}, {1.9, 1.9, grey}});
}

TEST_F(Pictures, MarkersTakeTheirOwnColours) {
    chart(axes, "plot", {0, 1, 2}, {0, 1, 2}, {},
          {{"Marker", "s"}, {"LineStyle", -1}, {"MarkerFaceColor", "auto"}, {"MarkerColor", miniM(30, 20, 10)}});
    expect_colours(figure, axes, {{0, 0, blue}, {1, 1, green}, {2, 2, red}, {0.5, 0.5, white}});
}

TEST_F(Pictures, NearerFacesHideFartherOnesWhateverTheirOrder) {
    for (const auto& [y, colour] : {std::pair(0.0, "r"), std::pair(1.0, "g")}) {
        chart(axes, "patch", {0, 1, 1, 0}, Numbers(4, y), {0, 0, 1, 1}, {{"Color", colour}});
    }
    chart(axes, "plot3", {0, 1}, {0.5, 0.5}, {0.5, 0.5}, {{"LineWidth", 4}});
    // Red stands at y = 0 and green at y = 1, with a line between them. Turning the view swaps
    // which is in front, while the order of drawing stays the same.
    for (const auto& [azimuth, front] : {std::pair(10, red), std::pair(170, green)}) {
        put(axes, "View", miniM(azimuth, 5));
        // The rectangle covers 56 by 84 pixels, and each must have the front colour, so neither
        // the line nor the other face shows through.
        EXPECT_EQ(Picture(figure).count(front, 0.45, 0.3, 0.65, 0.7), 56 * 84);
    }
}

TEST_F(Pictures, SurfacesTakeTheFiguresPresentMap) {
    grid_chart(axes, "surf", 4, [](double x, double y) { return x == 4 && y == 4 ? NAN : x; });
    // The height equals x, so the three strips take the three colours in turn. The face with the
    // corner of NaN is left out.
    expect_colours(figure, axes, {{1.5, 1.5, red}, {2.5, 1.5, green}, {3.5, 1.5, blue}, {3.5, 3.5, white}});
    // The map is replaced after the surface was made, and the next picture must use the new one.
    put(figure, "ColorMap", miniM(0, 0, 0));
    expect_colours(figure, axes, {{1.5, 1.5, black}});
}

TEST_F(Pictures, LevelLinesLieAtTheirLevels) {
    grid_chart(axes, "contour3", 5, [](double x, double) { return x; }, {{"NumContourLines", 1}, {"LineWidth", 4}});
    // Heights go from 1 to 5, so a single level lies in the middle, at 3, and takes the middle
    // colour.
    expect_colours(figure, axes, {{3, 2.5, green}, {2, 2.5, white}});
}

TEST_F(Pictures, PaletteWhiteIsGreyOnWhiteAxesButNotOverAnImage) {
    chart(axes, "plot", {0, 2}, {1, 1}, {}, {{"Color", -106}, {"LineWidth", 4}});
    expect_colours(figure, axes, {{1, 1, {0.6, 0.6, 0.6}}});
    put(axes, "CData", 1);
    expect_colours(figure, axes, {{1, 1, white}, {1, 1.3, red}});
}

TEST_F(Pictures, ImagesAreDirectScaledOrTrueColour) {
    // In column-major order, row 1 holds 1 and -5, and row 2 holds 2 and 99. Indices outside the
    // map take its nearest end: -5 gives red and 99 blue.
    put(axes, "CData", array({2, 2}, {1, 2, -5, 99}));
    EXPECT_GT(place_of(axes, 1, 1)[1], place_of(axes, 1, 2)[1]);
    expect_colours(figure, axes, {{1, 1, red}, {1, 2, green}, {2, 1, red}, {2, 2, blue}});
    put(axes, "CDataMapping", "scaled");
    // Scaled over -5 to 99, the element 2 falls into the lowest third, so it turns from green to
    // red.
    expect_colours(figure, axes, {{1, 2, red}, {2, 2, blue}});
    // Limits set right after the image stretch it over 10 to 20, with its two elements meeting at
    // 15. The later limits move the view and not the image, so 25 lies beyond it.
    put(axes, {{"CData", array({1, 2, 3}, {255, 0, 0, 0, 0, 255})}, {"XLim", miniM(10, 20)}});
    expect_colours(figure, axes, {{14, 1, red}, {16, 1, blue}});
    put(axes, "XLim", miniM(16, 30));
    expect_colours(figure, axes, {{17, 1, blue}, {25, 1, white}});
}

TEST_F(Pictures, TrueSizeGivesEachElementOnePixel) {
    put(axes, {{"CData", array({90, 130}, Numbers(90 * 130, 2))}, {"Size", 0.0}});
    EXPECT_EQ(Picture(figure).count(green), 90 * 130);
}

TEST_F(Pictures, TheLegendGoesToTheCornerAskedForOrTheEmptiest) {
    chart(axes, "plot", {0, 1, 1, 0, 0, 1}, {1, 1, 0.9, 0.9, 0.1, 0.1});
    // This line has no visible points, so any red in the picture comes from the legend.
    chart(axes, "plot", {NAN}, {NAN}, {}, thick_red);
    // All the data lie above 0, so limits of -1 and 1 leave the lower half empty. Position 0 lets
    // the engine choose, and it must find the lower left corner.
    put(axes, {{"Legend", 1}, {"LegendString", array({2, 1}, {' ', 'b'}, true)}, {"YLim", miniM(-1, 1)}});
    const double corners[][3] = {{1, 0.5, 0.5}, {2, 0, 0.5}, {4, 0.5, 0}, {0, 0, 0}, {-1, 0.5, 0.5}};
    for (const auto& [position, left, bottom] : corners) {
        put(axes, "LegendPos", position);
        EXPECT_GT(Picture(figure).count(red, left, bottom, left + 0.5, bottom + 0.5), 50) << position;
    }
}

TEST_F(Pictures, ControlsAreCaptured) {
    make("text", figure, {{"Position", miniM(100, 50, 40, 30)}, {"BackgroundColor", "g"}});
    make("frame", figure, {{"BackgroundColor", "g"}, {"Visible", "off"}});
    const Picture picture(figure);
    // The position is in pixels, and the hidden frame adds no green.
    EXPECT_EQ(picture.count(green), 40 * 30);
    EXPECT_EQ(picture.at(100, 50), green);
}

TEST_F(Pictures, AwkwardNumbersAreDrawnWithoutHarm) {
    // The difference of the first two overflows; then come numbers near the smallest, numbers that
    // are not finite, and numbers that differ in the last bit.
    const Numbers awkward[] = {{1e308, -1e308, 0}, {5e-324, 1e-320, 0}, {NAN, INFINITY, -INFINITY}, {1, 1, 1 + 2e-16}};
    put(figure, "Position", miniM(0, 0, 120, 90));
    for (const Numbers& data : awkward) {
        for (const char* type : {"plot3", "stem", "errorbar", "polar", "area", "bar", "pie", "patch"}) {
            // Clear also takes back the view, scale and limits that the previous round set.
            put(axes, {{"KillChilds", 0.0}, {"Clear", 0.0}});
            chart(axes, type, data, data, data, {{"Marker", "o"}, {"LineStyle", "--"}});
            EXPECT_EQ(Picture(figure).width(), 120);
            grid_chart(axes, "surf", 3, [&](double x, double) { return data[x - 1]; });
            put(axes, {{"View", 3}, {"YScale", "log"}, {"Shading", "interp"}, {"XLim", miniM(data[0], data[1])}});
            EXPECT_EQ(Picture(figure).width(), 120);
        }
    }
}

TEST_F(Pictures, PrintWritesNewPngFilesOrTheNamedFile) {
    chart(axes, "bar", {1}, {1}, {}, {{"Color", "r"}});
    // The second print must not overwrite the first and gets a new name; the third goes to the
    // named file, whose ending counts in capitals too.
    put(figure, {{"Print", 0.0}, {"Print", 0.0}, {"FileName", "chart.PDF"}, {"Print", 0.0}});
    EXPECT_EQ(read_file("figure1.png"), read_file("figure1-2.png"));
    EXPECT_EQ(command_output("/usr/bin/python3 -c \"from PIL import Image; i = Image.open('figure1.png');"
                             "print(i.size, i.getpixel((150, 100)))\""),
              "(280, 210) (255, 0, 0)\n");
    const std::string page = read_file("chart.PDF");
    // The page must hold no image, so the chart is drawn as shapes and text.
    EXPECT_TRUE(page.starts_with("%PDF") && page.find("/Subtype /Image") == std::string::npos);
    put(figure, "FileName", "chart.gif");
    EXPECT_REPORTS(put(figure, "Print"), "Cannot print to chart.gif: the name must end in .png or .pdf");
}

}  // namespace
