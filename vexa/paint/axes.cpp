/*
 * Paints axes from back to front. The scene is read from the object, the layout is worked out from
 * the scene, and the pieces are the scene's shapes placed by that layout. Walls, image, grid and
 * frame go down before the pieces, so that data cover them; labels and the legend come last and
 * lie on top. The legend gets the same pieces, so they are computed once, ahead of the painting.
 */
#include "vexa/paint/axes.h"

#include "vexa/paint/frame.h"
#include "vexa/paint/image.h"
#include "vexa/paint/legend.h"
#include "vexa/paint/marks.h"

namespace vexa {
namespace {

constexpr int relief_depth = 6;

void paint_polygon(Canvas& canvas, const Shape& shape, std::vector<Point> corners, bool flat) {
    std::optional<Pen> pen = shape.look.pen;
    if (shape.form == Form::bar && flat) {
        std::ranges::transform(corners, corners.begin(), snapped);
        // Edges would leave nothing to be seen of a narrow bar's colour.
        const Point size = corners[corners.size() / 2] - corners[0];
        // The corner halfway round the list is the one opposite the first, index 2 of four, so
        // their difference is the bar's width and height. A bar 2 pixels wide gets its edge in the
        // fill colour.
        if (pen && shape.look.fill && std::min(std::abs(size.x), std::abs(size.y)) < 3) pen->colour = *shape.look.fill;
    }
    // Smoothed edges would let the background show between tiles.
    if (!pen && shape.form == Form::tile && shape.look.fill) pen = Pen{*shape.look.fill};
    canvas.polygon(corners, shape.look.fill, pen);
}

void paint_piece(Canvas& canvas, const Piece& piece, bool flat) {
    const Look& look = piece.shape->look;
    switch (piece.kind) {
        case Piece::Kind::polygon: return paint_polygon(canvas, *piece.shape, piece.points, flat);
        // A piece of marks must come from a shape with a mark, and a polyline from one with a pen,
        // since both are dereferenced unchecked.
        case Piece::Kind::marks: return paint_marks(canvas, *look.mark, piece.points);
        case Piece::Kind::polyline: {
            std::vector<Point> points = piece.points;
            if (piece.shape->form == Form::stalk) std::ranges::transform(points, points.begin(), snapped);
            return canvas.polyline(points, *look.pen);
        }
    }
}

// Draws filled shapes out towards the top right, in a darker shade.
void paint_relief(Canvas& canvas, const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        if (piece.kind != Piece::Kind::polygon || !piece.shape->look.fill) continue;
        std::vector<Point> points = piece.points;
        for (int step = 0; step < relief_depth; ++step) {
            // Picture y grows downwards, so {1, -1} is a step up and to the right. The six shifted
            // copies together form the side of the shape.
            for (Point& point : points) point = point + Point{1, -1};
            canvas.polygon(points, mixed(*piece.shape->look.fill, black, 0.4), {});
        }
    }
}

void paint_pieces(Canvas& canvas, const Scene& scene, const Layout& layout, const std::vector<Piece>& pieces) {
    const bool flat = scene.view.flat();
    // Only marks whose centres are within the limits are left, and those are shown whole.
    const auto bounds_for = [&](Piece::Kind kind) {
        return flat && kind != Piece::Kind::marks ? std::optional(layout.area.grown(1)) : std::nullopt;
    };
    canvas.clip(bounds_for(Piece::Kind::polygon));
    // The relief of all pieces is painted before the first piece, so no shape's side covers
    // another shape's front.
    if (scene.view.relief) paint_relief(canvas, pieces);
    for (const Piece& piece : pieces) {
        canvas.clip(bounds_for(piece.kind));
        paint_piece(canvas, piece, flat);
    }
    // The clip stays in force until it is changed, and the labels and legend painted next may
    // reach outside the data area.
    canvas.clip({});
}

}  // namespace

void paint_axes(Canvas& canvas, const Object& axes) {
    const Scene scene = scene_of(axes);
    const Layout layout = layout_of(scene);
    const std::vector<Piece> pieces = pieces_of(scene, layout);
    paint_walls(canvas, scene, layout);
    paint_image(canvas, scene, layout);
    paint_grid(canvas, scene, layout);
    paint_frame(canvas, scene, layout);
    paint_pieces(canvas, scene, layout, pieces);
    for (const auto& [owner, label] : placed_labels(scene, layout)) label.paint(canvas);
    paint_legend(canvas, scene, layout, pieces);
}

}  // namespace vexa
