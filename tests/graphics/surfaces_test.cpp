/*
 * Surface commands are tested by reading back the grids they store, which may be resampled
 * according to the shading mode. draw_saddle() draws heights that are bilinear in x and y, and
 * expect_saddle() recomputes them from the stored coordinates, so a grid passes only if heights
 * and coordinates were resampled at the same places. The mode is shared by later figures, so the
 * order of shading() calls within a test matters.
 */
#include <cmath>

#include "tests/graphics/figure_fixture.h"

namespace {

// The mode of shading() outlasts the figures.
class Surfaces : public GraphicsTest {
protected:
    ~Surfaces() override { shading(TM("faceted")); }
};

// Heights that linear interpolation reproduces.
Array saddle(const Array& x, const Array& y) { return times(x, y) + 2 * x - y; }

Array draw_saddle(int rows, int cols) {
    Array x, y;
    // x runs downwards and y is unevenly spaced (1, 4, 9 and so on), so a grid that was sorted or
    // renumbered would not pass.
    meshgrid(linspace(3, -1, cols), power(colon(1, rows), 2), i_o, x, y);
    return surf(args(x(1, c_p), y, saddle(x, y)));
}

void expect_saddle(const Array& h, int rows, int cols) {
    EXPECT_EQ(sizes(value(h, "ZData")), (std::vector{rows, cols}));
    EXPECT_ARRAY_NEAR(value(h, "ZData"), saddle(value(h, "XData"), value(h, "YData")), 1e-10);
    // The first row of XData must keep both its ends and its falling order after resampling.
    EXPECT_ARRAY_NEAR(value(h, "XData")(1, c_p), linspace(3, -1, cols), 1e-14);
}

TEST_F(Surfaces, CommandsMakeOneObjectOfTheirType) {
    const Array z = matrix({{1, NAN, 3}, {-4, 5, 6}});
    const struct {
        Array (*draw)(const Cell&);
        const char* type;
        double view;
    } cases[] = {
        {mesh, "mesh", 3.5}, {surf, "surf", 3}, {surfl, "surf", 3}, {surface, "surface", 3}, {contour3, "contour3", 3}};
    colormap(hot(5));
    for (const auto& [draw, type, view] : cases) {
        const Array h = draw(args(z, 4, "Tag", "mine"));
        EXPECT_HAS(h, "Type", "surface", "ChartType", type, "Tag", "mine", "Colormap", hot(5), "ZData", z);
        EXPECT_HAS(h, "XData", matrix({{1, 2, 3}, {1, 2, 3}}), "YData", matrix({{1, 1, 1}, {2, 2, 2}}));
        // The colour limits span the heights from -4 to 6 with the NaN left out.
        EXPECT_HAS(gca(), "Children", h, "View", view, "CLim", row({-4, 6}));
    }
}

TEST_F(Surfaces, GridsAreResampledWithTheirCoordinates) {
    expect_saddle(draw_saddle(10, 20), 10, 20);
    // 120 rows are reduced to 50 while 30 columns stay; a single row of 70 is left alone. With
    // interpolated shading, 10x20 is refined to 50x50, but 10x60 stays as it is.
    expect_saddle(draw_saddle(120, 30), 50, 30);
    expect_saddle(draw_saddle(1, 70), 1, 70);
    shading(TM("INTERP"));
    expect_saddle(draw_saddle(10, 20), 50, 50);
    expect_saddle(draw_saddle(10, 60), 10, 60);
    EXPECT_HAS(gca(), "Shading", "interp");
}

TEST_F(Surfaces, OddDataGiveANumberedOrEmptyGrid) {
    // Three x values do not fit two columns, so the columns are numbered 1 and 2 instead.
    EXPECT_HAS(mesh(args(row({7, 8, 9}), row({5, 6}), sparse(eye(2)))), "XData", matrix({{1, 2}, {1, 2}}), "ZData",
               eye(2));
    for (const Cell& list : {Cell(), args(nop_M, "Tag", "t"), args(1, 2, 3, 4, 5)}) {
        EXPECT_HAS(surface(list), "Type", "surface", "ZData", nop_M);
    }
    // Data with three dimensions are an error and make no object, unlike the empty or overlong
    // lists above.
    EXPECT_EQ(surf(counting({2, 2, 2})).size(), 0);
    EXPECT_EQ(take_errors().size(), 1u);
}

TEST_F(Surfaces, ShadingChangesOnlyTheLastSurface) {
    const Array h = draw_saddle(4, 5);
    const Array heading = title(TM("kept"));
    view(10, 20);
    shading(TM("interp"));
    expect_saddle(h, 50, 50);
    shading(TM("flat"));
    // Going back to 4x5 needs the original points, so refining must not discard them.
    expect_saddle(h, 4, 5);
    EXPECT_HAS(gca(), "Children", horzcat(h, heading), "View", row({10, 20}), "Shading", "flat");

    figure();
    const Array other = plot(row({1, 2}));
    shading(TM("interp"));
    // The new figure has no surface; its axes take the mode, but the surface in the other figure
    // must not be touched.
    expect_saddle(h, 4, 5);
    EXPECT_HAS(gca(), "Children", other, "Shading", "interp");
}

TEST_F(Surfaces, ShadingKeepsThePointsThatTheProgramHasSet) {
    const Array z = matrix({{1, NAN, 3}, {INFINITY, 5, 6}});
    const Array changed = surf(z);
    set(changed, TM("ZData"), 2 * z);
    shading(TM("interp"));
    // Once the program has set ZData itself, the 2x3 grid is neither refined nor replaced by the
    // points first drawn.
    EXPECT_HAS(changed, "ZData", 2 * z);

    const Array untouched = surf(z);
    shading(TM("flat"));
    // This surface was drawn in interpolated mode; flat shading must give back z with its NaN and
    // infinity in place.
    EXPECT_HAS(untouched, "ZData", z);
}

TEST_F(Surfaces, LevelsAreACountOrAList) {
    const Array z = peaks(5);
    EXPECT_HAS(contour3(z), "NumContourLines", 16, "LevelList", nop_M);
    EXPECT_HAS(contour3(args(z, nop_M)), "NumContourLines", 16);
    EXPECT_HAS(contour3(args(z, 7)), "NumContourLines", 7, "LevelList", nop_M);
    // c starts with a value so that its size of 0 shows that the call has cleared it.
    Array c = 1, h;
    contour3(args(z, row({-1, 0, 2})), i_o, c, h);
    EXPECT_HAS(h, "NumContourLines", 3, "LevelList", row({-1, 0, 2}));
    EXPECT_EQ(c.size(), 0);
}

TEST_F(Surfaces, LevelLinesLieUnderTheSurfaceAndHoldIsKept) {
    const Array z = counting({3, 3}) + 4;
    const Array h = meshc(args(colon(1, 3), colon(1, 3), z, "Tag", "both"));
    EXPECT_HAS(gca(), "Children", transpose(h), "NextPlot", "replace");
    // The heights are 5 to 13, and the contour lies at the lowest of them.
    EXPECT_HAS(h(1), "ChartType", "contour", "ContourPosition", 5, "Tag", "both");
    EXPECT_HAS(h(2), "ChartType", "mesh", "Tag", "both");
    hold(TM("on"));
    EXPECT_HAS(surfc(z)(2), "ChartType", "surf");
    // Two objects from meshc and two from surfc. Each command adds a pair without leaving hold
    // switched on or off behind it.
    EXPECT_EQ(value(gca(), "Children").size(), 4);
    EXPECT_TRUE(istrue(ishold()));
}

}  // namespace
