/*
 * Checks image display, colour scaling, and reading and writing picture files. Display commands
 * put the picture data on the axes themselves, so CData and the limits are read from the returned
 * handle. File tests work in the scratch directory and also check that reading, writing and
 * failing leave no figure or stray file.
 */
#include <cmath>
#include <filesystem>

#include "tests/graphics/figure_fixture.h"

namespace {

using Images = GraphicsTest;

// Multiples of 1/255 fit eight bits per colour exactly, so a round trip through a file can be
// compared without tolerance.
Array true_colour() { return counting({2, 5, 3}) / 255; }

TEST_F(Images, ImageTakesCoordinatesAndPairs) {
    const Array c = counting({2, 3});
    hold(TM("on"));
    // Only the extent of the coordinates matters: x runs from 1 to 10, and the descending pair 5,
    // 2 becomes the limits 2 to 5.
    const Array first = image(args(colon(1, 10), row({5, 2}), c, "Tag", "first"));
    EXPECT_HAS(first, "CData", c, "XLim", row({1, 10}), "YLim", row({2, 5}), "Tag", "first", "NextPlot", "replace");
    EXPECT_HAS(first, "CDataMapping", "direct");

    axes(args("Position", row({0, 0, 0.3, 0.3})));
    // Parent names the first axes while another is current; the picture goes there and makes it
    // current again.
    EXPECT_ARRAY_EQ(image(args(2 * c, "Tag", "again", "Parent", first, "UserData", 7)), first);
    EXPECT_HAS(gca(), "CData", 2 * c, "Tag", "again", "UserData", 7, "Parent", gcf());
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(image(args(c, c)), -1), "image should have at least one parameter");
    EXPECT_HAS(image(), "CData", nop_M);
}

TEST_F(Images, ScaledImagesSpreadOverTheMap) {
    const Array c = matrix({{0, 1}, {2, 3}});
    EXPECT_HAS(imagesc(c), "CData", c, "CDataMapping", "scaled", "CLimMode", "auto");
    EXPECT_HAS(imagesc(row({4, 2}), row({0, 1}), c, row({0, 5})), "CLim", row({0, 5}), "XLim", row({2, 4}));
    // Values are spread over 64 colours as 1 + 63 * (v - min) / (max - min), so 1 in the range 0
    // to 3 gives 1 + 21 = 22. Constant data gives 1 throughout.
    EXPECT_HAS(pcolor(c), "CData", matrix({{1, 22}, {43, 64}}));
    EXPECT_HAS(pcolor(args(row({4, 2}), row({0, 1}), 7 * ones(2))), "CData", ones(2), "XLim", row({2, 4}));
    // The range comes from the finite values 0 and 1; minus infinity is limited to the first
    // colour and NaN stays.
    EXPECT_HAS(pcolor(row({-INFINITY, 0, NAN, 1})), "CData", row({1, 1, NAN, 64}));
}

TEST_F(Images, TheSecondArgumentOfImshowGoesByItsLength) {
    const Array c = matrix({{3, 4}, {5, 9}});
    // One number is the count of greys, two are the colour limits, and an empty array takes the
    // limits from the data, 3 to 9.
    const struct {
        Cell list;
        Array map, limits;
    } cases[] = {
        {args(c), gray(), row({0, 1})},
        {args(c, 16), gray(16), row({0, 1})},
        {args(c, row({10, 20})), gray(), row({10, 20})},
        {args(row({1, 2}), row({1, 2}), c, nop_M), gray(), row({3, 9})},
    };
    for (const auto& [list, map, limits] : cases) {
        EXPECT_HAS(imshow(list), "CData", c, "CDataMapping", "scaled", "CLim", limits);
        EXPECT_ARRAY_EQ(colormap(), map);
    }
    EXPECT_HAS(subimage(args(c, hot(9))), "CData", c, "CDataMapping", "direct");
    EXPECT_HAS(imshow(args(true_colour(), nop_M)), "CData", true_colour());
    // True colour needs no map, so the one set by subimage stays.
    EXPECT_ARRAY_EQ(colormap(), hot(9));
    for (const Cell& list : {Cell(), args(1, 2, 3, 4, 5, 6)}) {
        EXPECT_REPORTS(EXPECT_EQ(imshow(list).size(), 0), "imshow with more than 5 numeric vars not allowed");
    }
}

TEST_F(Images, PlanesAreRedGreenAndBlueWithTheFirstRowOnTop) {
    // The red plane is 1 in the first row, the blue plane in the second, so red must appear in the
    // upper half.
    const Array top = matrix({{1, 1}, {0, 0}});
    imshow(args(top, zeros(2), 1 - top));
    const Array picture = capture();
    EXPECT_ARRAY_EQ(colour_at(picture, 0.5, 0.75), row({1, 0, 0}));
    EXPECT_ARRAY_EQ(colour_at(picture, 0.5, 0.25), row({0, 0, 1}));
    EXPECT_HAS(imshow(args(row({0, 9}), row({3, 4}), top, top, 1 - top)), "CData", cat(3, top, top, 1 - top), "YLim",
               row({3, 4}));
}

TEST_F(Images, TruesizeGivesAPixelToEachElement) {
    imshow(args(cat(3, ones(150, 200), zeros(150, 200), zeros(150, 200)), "truesize"));
    const auto red_pixels = [] {
        const Array picture = capture();
        // Red minus green is 1 only for pure red, so white background is not counted.
        return sum(sum(picture(c_p, c_p, 1) - picture(c_p, c_p, 2) == 1)).r();
    };
    // 150 by 200 elements should cover 30000 pixels; the tolerance of 5 percent leaves room at the
    // edges.
    EXPECT_NEAR(red_pixels(), 150 * 200, 1500);
    truesize(1, row({300, 250}));
    EXPECT_NEAR(red_pixels(), 300 * 250, 2500);
}

TEST_F(Images, GetimageDescribesThePicture) {
    Array x, y, picture, kind;
    image(true_colour());
    getimage(i_o, x, y, picture, kind);
    // Five columns give x limits 1 to 5 and two rows y limits 1 to 2. Kind 4 stands for true
    // colour here, and the indexed picture below gives 1.
    EXPECT_ARRAY_EQ((BR(x), y, kind), row({1, 5, 1, 2, 4}));
    EXPECT_ARRAY_EQ(picture, true_colour());
    getimage(image(ones(2)), i_o, x, y, picture, kind);
    EXPECT_ARRAY_EQ(kind, 1);
    EXPECT_ARRAY_EQ(getimage(), ones(2));
}

TEST_F(Images, FilesRoundTripWithoutAFigure) {
    const struct {
        const char* format;
        Array (*write)(Array, Array, Array);
        Array (*read)(Array, i_o_t, Mr<double>, Mr<double>);
    } formats[] = {{"bmp", bmpwrite, bmpread}, {"tif", tiffwrite, tiffread}, {"pcx", pcxwrite, pcxread}};
    const Array indices = counting({3, 5}), file = TM("picture");
    Array x, map;
    for (const auto& [format, write, read] : formats) {
        SCOPED_TRACE(format);
        write(indices, hot(15), file);
        read(file, i_o, x, map);
        EXPECT_ARRAY_EQ(x, indices);
        // Only the first 15 rows are compared, as the map read back may be longer, and each colour
        // may be off by one step of eight bits.
        EXPECT_ARRAY_NEAR(map(colon(1, 15), c_p), hot(15), 1.0 / 255);

        imwrite(true_colour(), file, TM(format));
        imread(file, i_o, x, map);
        EXPECT_ARRAY_EQ(x, true_colour());
        EXPECT_EQ(map.size(), 0);

        const Array full_name = (BR(file), TM("."), TM(format));
        // Without a format argument the ending of the name decides.
        imwrite(indices, full_name);
        EXPECT_ARRAY_EQ(imread(full_name, TM(format)), indices);
    }
    EXPECT_HAS(0, "Children", nop_M);

    imwrite(indices, cool(15), file);
    // A text is taken as a file name, and the map stored in the file becomes the colour map.
    EXPECT_HAS(imshow(file), "CData", indices);
    EXPECT_ARRAY_NEAR(colormap()(colon(1, 15), c_p), cool(15), 1.0 / 255);
}

TEST_F(Images, FailuresGiveOneMessageAndNoFile) {
    const Array file = TM("a.bmp");
    // Starting from 1 shows that a failed read empties both outputs.
    Array x = 1, map = 1;
    EXPECT_FAILS(gifread(file, i_o, x, map), "gifread not supported");
    EXPECT_EQ(x.size() + map.size(), 0);
    EXPECT_FAILS(gifwrite(ones(2), jet(), file), "gifwrite not supported");
    EXPECT_FAILS(imwrite(ones(2), ones(4), file), "set: ColorMap must be m x 3");
    EXPECT_FAILS(imwrite(counting({2, 2, 2}), file), "set: CData must be m x n or m x n x 3");
    // The earlier writes to this name failed, so there must be nothing to read.
    EXPECT_REPORTS(imshow(file), "Cannot read a.bmp: No such file or directory");
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(Images, AWriteThatFailsLeavesTheOldFile) {
    write_file("a.pcx", "old");
    // The 4800 elements do not fit into 1000 bytes, so writing fails partway. The old contents
    // must survive, and a single directory entry means no partial file is left beside them. An
    // empty result means the limit could not be set.
    const std::optional<bool> held = holds_under_file_limit(1000, [] {
        imwrite(counting({40, 40, 3}) / 4800, TM("a.pcx"));
        return take_errors() == std::vector<std::string>{"Cannot write a.pcx: File too large"} &&
               read_file("a.pcx") == "old" && std::distance(std::filesystem::directory_iterator("."), {}) == 1;
    });
    if (!held) GTEST_SKIP() << "no limit on the size of files can be set";
    EXPECT_TRUE(*held);
}

}  // namespace
