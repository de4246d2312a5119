/*
 * Finds what lies under a place by building the scene and layout of the axes anew on each call, so
 * answers follow the present properties. Lists are walked backwards, so that what comes last, and
 * so on top, is found first.
 */
#include "vexa/paint/picking.h"

#include "vexa/model/units.h"
#include "vexa/paint/pieces.h"

namespace vexa {
namespace {

constexpr double reach = 3;  // of the pointer, in pixels

}  // namespace

Object* axes_at(const Object& figure, Point place) {
    for (Object* child : figure.children() | std::views::reverse) {
        // The cheap test of the rectangle comes first, as the next one needs a whole layout.
        if (child->kind != Kind::axes || !rectangle_of(*child).contains(place)) continue;
        if (layout_of(scene_of(*child)).area.contains(place)) return child;
    }
    return nullptr;
}

// Texts win over pieces. Scene and pieces are local, so only the owner may leave this function.
const Object& object_at(const Object& axes, Point place) {
    const Scene scene = scene_of(axes);
    const Layout layout = layout_of(scene);
    const auto labels = placed_labels(scene, layout);
    for (const auto& [owner, label] : labels | std::views::reverse) {
        if (label.bounds().contains(place)) return *owner;
    }
    const std::vector<Piece> pieces = pieces_of(scene, layout);
    for (const Piece& piece : pieces | std::views::reverse) {
        if (touches(piece, Rect{place.x, place.y}.grown(reach))) return *piece.shape->owner;
    }
    return axes;
}

Vec3 fractions_at(const Object& axes, Point place) { return layout_of(scene_of(axes)).projection.floor_at(place); }

Value data_at_current_point(const Object& axes) {
    // Without a figure there is no picture to place the point in.
    if (!axes.figure()) return Value::row({0, 0});
    const Layout layout = layout_of(scene_of(axes));
    const Vec3 at = layout.projection.floor_at(place_of_current_point(*axes.figure(), axes.get("CurrentPoint")));
    // Not confined to the limits: a point left of the data area gives a value beyond them.
    return Value::row({layout.scales[0].at(at[0]), layout.scales[1].at(at[1])});
}

}  // namespace vexa
