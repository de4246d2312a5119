/*
 * Paints what surrounds the data of axes, in three steps that paint_axes calls in turn: walls,
 * grid, then frame with numbers and names. The image goes between walls and grid, which is why
 * those are separate. Polar axes get circles and spokes, while the others use the rulers of the
 * layout, whose notches place both ticks and grid lines. Flat axes have their rulers shifted by
 * on_frame, and the grid allows for that so its lines meet the ticks.
 */
#include "vexa/paint/frame.h"

namespace vexa {
namespace {

Pen frame_pen(const Scene& scene) { return {mixed(ink_on(figure_colour(scene.axes)), figure_colour(scene.axes), 0.2)}; }

Pen grid_pen(const Scene& scene, bool major = true) {
    return {mixed(scene.background, ink_on(scene.background), major ? 0.18 : 0.07)};
}

// An upright or level line is moved to the middle of its pixels, which makes it sharp.
void rule(Canvas& canvas, Point from, Point to, const Pen& pen) {
    // The tolerance absorbs rounding from the projection. Both ends take the same snapped
    // coordinate, so the line stays upright; slanted lines are left as they are.
    if (std::abs(from.x - to.x) < 1e-6) from.x = to.x = snapped(from).x;
    if (std::abs(from.y - to.y) < 1e-6) from.y = to.y = snapped(from).y;
    canvas.polyline(std::array{from, to}, pen);
}

// The far side of the cube across an axis.
std::array<Point, 4> wall(const Projection& projection, int normal) {
    std::array<Point, 4> corners;
    for (int k = 0; k < 4; ++k) {
        Vec3 corner;
        corner[normal] = projection.far_end(normal);
        // Over k the two free coordinates run (0, 0), (0, 1), (1, 1), (1, 0), which goes round the
        // wall; counting in binary would make the outline cross itself.
        corner[(normal + 1) % 3] = k >= 2;
        corner[(normal + 2) % 3] = k == 1 || k == 2;
        corners[k] = projection(corner);
    }
    return corners;
}

void paint_circle(Canvas& canvas, const Rect& area, double fraction, Paint fill, const std::optional<Pen>& pen) {
    std::vector<Point> points;
    for (int degrees = 0; degrees < 360; degrees += 2) {
        // The radius comes from the width alone, so the circle stays round whatever the height.
        points.push_back(area.centre() + heading(degrees) * (fraction * area.width / 2));
    }
    canvas.polygon(points, fill, pen);
}

void paint_polar_grid(Canvas& canvas, const Scene& scene, const Layout& layout) {
    const Rect& area = layout.area;
    for (const double ring : layout.polar.rings) paint_circle(canvas, area, ring, {}, grid_pen(scene));
    // Half a turn is enough, since a spoke runs through the centre to the opposite side.
    for (int degrees = 0; degrees < 180; degrees += degrees_between_spokes) {
        const Point spoke = heading(degrees) * (area.width / 2);
        rule(canvas, area.centre() - spoke, area.centre() + spoke, grid_pen(scene));
    }
    paint_circle(canvas, area, 1, {}, frame_pen(scene));
}

// Draws the lines of a notch across the two far walls that hold its axis.
void paint_grid_line(Canvas& canvas, const Projection& projection, int axis, double fraction, const Pen& pen) {
    // The line starts where the two far walls meet, at the notch's fraction of its axis, and runs
    // to the other end of each remaining axis.
    Vec3 corner{projection.far_end(0), projection.far_end(1), projection.far_end(2)};
    corner[axis] = fraction;
    for (const int across : {(axis + 1) % 3, (axis + 2) % 3}) {
        Vec3 end = corner;
        end[across] = 1 - corner[across];
        // An axis seen end on projects both ends to the same point, which leaves no line to draw.
        if (projection(end) != projection(corner)) rule(canvas, projection(corner), projection(end), pen);
    }
}

// The frame of flat axes lies just outside their data.
Ruler on_frame(Ruler ruler, bool flat) {
    if (!flat) return ruler;
    // Half a pixel in the ruler's direction, added at both ends so that neighbouring sides meet at
    // the corners: a ruler of 100 pixels becomes 101. The ruler must not have zero length.
    const Point along = (ruler.end - ruler.start) * (0.5 / (ruler.end - ruler.start).length());
    ruler.start = ruler.start + ruler.outward * 0.5 - along;
    ruler.end = ruler.end + ruler.outward * 0.5 + along;
    return ruler;
}

void paint_ruler(Canvas& canvas, const Ruler& ruler, const Pen& pen) {
    rule(canvas, ruler.start, ruler.end, pen);
    for (const Notch& notch : ruler.notches) {
        const Point foot = ruler.at(notch.fraction);
        rule(canvas, foot, foot + ruler.tick_direction * (notch.major ? tick_length : tick_length / 2), pen);
    }
    for (const PlacedCaption& number : ruler.numbers) number.paint(canvas);
}

// Any value other than "off" counts as boxed, an empty one included.
bool is_boxed(const Scene& scene) { return !scene.axes.get("Box").is("off"); }

}  // namespace

void paint_walls(Canvas& canvas, const Scene& scene, const Layout& layout) {
    const Paint fill = colour_of(axes_colour(scene.axes));
    if (!scene.axes.visible() || scene.grid == Grid::pie) return;
    if (scene.grid == Grid::polar) return paint_circle(canvas, layout.area, 1, fill, {});
    if (scene.view.flat()) return canvas.polygon(layout.area.corners(), fill, {});
    // Without a box, the walls are edged with the grid's pen instead of a stronger one.
    const Pen edge = is_boxed(scene) ? Pen{mixed(scene.background, ink_on(scene.background), 0.4)} : grid_pen(scene);
    for (int normal = 0; normal < 3; ++normal) canvas.polygon(wall(layout.projection, normal), fill, edge);
}

void paint_grid(Canvas& canvas, const Scene& scene, const Layout& layout) {
    if (scene.axes.visible() && scene.grid == Grid::polar) return paint_polar_grid(canvas, scene, layout);
    for (const Ruler& ruler : layout.rulers) {
        if (!scene.axes.get(axis_property(ruler.axis, "Grid")).is("on")) continue;
        const Ruler framed = on_frame(ruler, scene.view.flat());
        for (const auto [fraction, major] : ruler.notches) {
            // Lines at the very ends would coincide with the edges of the data area.
            if (fraction < 1e-6 || fraction > 1 - 1e-6) continue;
            const Point along = ruler.end - ruler.start;
            // Projects the tick's foot on the shifted ruler back onto the original one. With 100
            // pixels and a fraction of 0.25, the framed ruler runs from -0.5 to 100.5, the tick
            // stands at 24.75, and the grid line goes to 0.2475. In views that are not flat the
            // fraction comes back unchanged.
            const double at_tick = dot(framed.at(fraction) - ruler.start, along) / dot(along, along);
            paint_grid_line(canvas, layout.projection, ruler.axis, at_tick, grid_pen(scene, major));
        }
    }
}

void paint_frame(Canvas& canvas, const Scene& scene, const Layout& layout) {
    if (scene.axes.visible() && scene.grid == Grid::cartesian) {
        const bool flat = scene.view.flat();
        // Grown by the same half pixel as in on_frame, so that box and rulers coincide.
        if (flat && is_boxed(scene)) canvas.polygon(layout.area.grown(0.5).corners(), {}, frame_pen(scene));
        for (const Ruler& ruler : layout.rulers) paint_ruler(canvas, on_frame(ruler, flat), frame_pen(scene));
    }
    // Polar numbers and names are outside the test above, so whatever the layout holds of them is
    // painted.
    for (const PlacedCaption& number : layout.polar.numbers) number.paint(canvas);
    for (const PlacedCaption& name : layout.names) name.paint(canvas);
}

}  // namespace vexa
