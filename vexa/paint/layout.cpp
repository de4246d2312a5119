/*
 * Finds how much of an axes' rectangle is left for the data once numbers, names, the title and an
 * outside legend have room. layout_of starts with a guess, layout_in builds a complete layout for
 * it, and extent_of measures what that layout covers. Any overflow is cut off the area and
 * everything is built anew, since the size of the area also decides the ticks. placed_labels needs
 * such a finished layout.
 */
#include "vexa/paint/layout.h"

#include "vexa/model/units.h"
#include "vexa/paint/legend.h"

namespace vexa {
namespace {

constexpr double padding = 8;
// The least room for the numbers of flat axes, which lines up axes that lie above one another.
constexpr double room_on_left = 34;
constexpr double room_on_right = 8;
// Keeps the area from vanishing or turning negative when the margins exceed the rectangle.
constexpr double smallest_side = 4;
constexpr double title_gap = 6;
// New ticks can overflow anew, so the fit may not settle; after the last pass the layout is used
// as it is.
constexpr int fitting_passes = 3;

std::vector<Rect> bounds_of_numbers(const Layout& layout) {
    std::vector<Rect> bounds;
    for (const PlacedCaption& number : layout.polar.numbers) bounds.push_back(number.bounds());
    for (const Ruler& ruler : layout.rulers) {
        for (const PlacedCaption& number : ruler.numbers) bounds.push_back(number.bounds());
    }
    return bounds;
}

// Climbs over polar numbers that rise above the area, such as the one at 90 degrees. Without a
// polar grid the area's own top counts.
PlacedCaption title_above(const Layout& layout, const Object& title) {
    double top = layout.area.top;
    for (const PlacedCaption& number : layout.polar.numbers) top = std::min(top, number.bounds().top);
    const Caption usual{{}, {"", 11}, ink_on(figure_colour(title)), {0.5, 1}};
    return {{layout.area.centre().x, top - title_gap}, caption_of(title, usual)};
}

// Centres whole-pixel sides in the room: a width of 101.7 from 10 gives 101, and the corner at
// 10.35 rounds to 10.
Rect data_area(const Rect& room, bool square) {
    const double side = std::min(room.width, room.height);
    const Point size{std::floor(std::max(square ? side : room.width, smallest_side)),
                     std::floor(std::max(square ? side : room.height, smallest_side))};
    const Point corner = room.centre() - size * 0.5;
    return {std::round(corner.x), std::round(corner.y), size.x, size.y};
}

Layout layout_in(const Rect& room, const Scene& scene, const Scales& scales) {
    const bool round = scene.grid != Grid::cartesian;
    const Rect area = data_area(room, round);
    // The order matters from here on: rulers need the projection, and names and title need the
    // numbers they must clear.
    Layout layout{scales, area, Projection(scene.view, area, !round)};
    layout.rulers = rulers_of(scene, scales, layout.projection);
    if (scene.grid == Grid::polar && scene.axes.visible()) layout.polar = polar_grid(scene, scales, area);
    for (const Ruler& ruler : layout.rulers) {
        Ruler beside = ruler;
        // Rulers of a round chart carry no numbers of their own, so a copy borrows the polar ones
        // to keep the name clear of them.
        if (round) beside.numbers = layout.polar.numbers;
        const Object* label = scene.axes.named_by(axis_property(ruler.axis, "Label"));
        if (label) layout.names.push_back(name_beside(beside, *label));
    }
    if (const Object* title = scene.axes.named_by("Title")) layout.names.push_back(title_above(layout, *title));
    return layout;
}

// All that a layout covers. A name counts with its height only: no room would be enough for a long one.
Rect extent_of(const Layout& layout) {
    Rect extent = layout.area;
    for (const Rect& bounds : bounds_of_numbers(layout)) extent = extent.joined(bounds);
    for (const PlacedCaption& name : layout.names) extent = extent.joined(name.bounds_for({0, name.size().y}));
    return extent;
}

Rect inset(const Rect& rect, double left, double top, double right, double bottom) {
    return {rect.left + left, rect.top + top, rect.width - left - right, rect.height - top - bottom};
}

}  // namespace

Layout layout_of(const Scene& scene) {
    const Scales scales = scales_of(scene);
    const Rect allowed = inset(rectangle_of(scene.axes).grown(-padding), 0, 0, room_for_legend(scene), 0);
    const bool numbered = scene.axes.visible() && scene.grid == Grid::cartesian;
    // Later passes take further room away and give none back, so this margin stays even where the
    // numbers are narrow.
    const Rect first_room = numbered ? inset(allowed, room_on_left, 0, room_on_right, 0) : allowed;
    Layout layout = layout_in(first_room, scene, scales);
    // What overflows is taken from the data area; the ticks may then change, and with them the overflow.
    for (int pass = 0; pass < fitting_passes; ++pass) {
        // Joining with the allowed room keeps the four overflows below from being negative. If the
        // allowed left is 8 and a number begins at 3, the area loses 5 pixels there.
        const Rect extent = extent_of(layout).joined(allowed);
        // An overflow of up to half a pixel is accepted.
        if (extent.grown(-0.5).joined(allowed) == allowed) break;
        const Rect room = inset(layout.area, allowed.left - extent.left, allowed.top - extent.top,
                                extent.right() - allowed.right(), extent.bottom() - allowed.bottom());
        layout = layout_in(room, scene, scales);
    }
    return layout;
}

// Keeps the order of the scene's labels, which object_at walks backwards. Labels outside the data
// area stay too, up to the farthest distance.
std::vector<std::pair<const Object*, PlacedCaption>> placed_labels(const Scene& scene, const Layout& layout) {
    constexpr double farthest = 20000;
    std::vector<std::pair<const Object*, PlacedCaption>> placed;
    for (const Label& label : scene.labels) {
        const Point place = layout.projection(layout.fractions_of(label.place, scene.view.flat()));
        if (layout.area.grown(farthest).contains(place)) placed.push_back({label.owner, {place, label.caption}});
    }
    return placed;
}

}  // namespace vexa
