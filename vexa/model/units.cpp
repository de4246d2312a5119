/*
 * Converts positions and points between an object's units and pixels. A unit is held as its width
 * and height in pixels, and a normalized one takes the size of the container: the screen for a
 * figure, the figure's picture for what lies in it. Stored positions count from the bottom, while
 * rectangles and places count from the top, so the functions that cross over flip the vertical
 * axis.
 */
#include "vexa/model/units.h"

#include <utility>

#include "vexa/model/defaults.h"
#include "vexa/style.h"
#include "vexa/ui/toolkit.h"

namespace vexa {
namespace {

constexpr double largest_picture_side = 8192;
constexpr double farthest_place = 30000;
constexpr double pixels_per_centimetre = pixels_per_inch / 2.54;

constexpr std::pair<const char*, Point> absolute_units[] = {
    {"pixels", {1, 1}},
    {"points", {pixels_per_point, pixels_per_point}},
    {"inches", {pixels_per_inch, pixels_per_inch}},
    {"centimeters", {pixels_per_centimetre, pixels_per_centimetre}},
    {"characters", {7, 15}},
};

// What normalized units are fractions of.
Point container_size(const Object& object) {
    // Ends the recursion: picture_size needs the figure's own unit, which for a normalized figure
    // leads back here.
    if (object.kind == Kind::root || object.kind == Kind::figure) return screen_size();
    if (object.figure()) return picture_size(*object.figure());
    const Value& usual = default_value(Kind::figure, "Position");
    return {usual[2], usual[3]};
}

Value converted(Value position, Point from, Point to) {
    if (from == to) return position;
    // Even entries are horizontal and odd ones vertical, so the count has to be even. A width of
    // 280 pixels in a picture 560 wide becomes 280 * 1 / 560 = 0.5.
    for (std::size_t k = 0; k < position.size(); k += 2) {
        position.data[k] = position[k] * from.x / to.x;
        position.data[k + 1] = position[k + 1] * from.y / to.y;
    }
    return position;
}

Point own_unit(const Object& object) { return unit_size(object, object.get("Units")); }

}  // namespace

bool has_rectangle(const Object& object) {
    return object.kind == Kind::figure || object.kind == Kind::axes || object.kind == Kind::control;
}

bool is_unit(const Value& name) {
    return name.is("normalized") ||
           std::ranges::any_of(absolute_units, [&](const auto& unit) { return name.is(unit.first); });
}

Point unit_size(const Object& object, const Value& units) {
    for (const auto& [name, size] : absolute_units) {
        if (units.is(name)) return size;
    }
    // Any name outside the table counts as normalized.
    return container_size(object);
}

Value position_in(const Object& object, const Value& units) {
    return converted(object.get("Position"), own_unit(object), unit_size(object, units));
}

void place_in_pixels(Object& object, Value position) {
    object.store("Position", converted(std::move(position), {1, 1}, own_unit(object)));
    object.touch();
}

Point picture_size(const Object& figure) {
    const Value position = position_in(figure, "pixels");
    return {std::round(confined(position[2], 1, largest_picture_side)),
            std::round(confined(position[3], 1, largest_picture_side))};
}

Rect rectangle_of(const Object& object) {
    Value position = position_in(object, "pixels");
    for (double& number : position.data) number = confined(number, -farthest_place, farthest_place);
    // In a picture 420 high, a control with bottom 20 and height 20 has its top at 420 - 20 - 20 =
    // 380.
    return {position[0], container_size(object).y - position[1] - position[3], position[2], position[3]};
}

Value current_point_at(const Object& figure, Point place) {
    const Point size = picture_size(figure);
    // A normalized figure's own unit is the screen, but the point is a fraction of the picture.
    // The place (140, 105) in 560 x 420 gives 140 / 560 = 0.25 and (420 - 105) / 420 = 0.75.
    const Point unit = figure.get("Units").is("normalized") ? size : own_unit(figure);
    return Value::row({place.x / unit.x, (size.y - place.y) / unit.y});
}

Point place_of_current_point(const Object& figure, const Value& point) {
    const Point size = picture_size(figure);
    // Has to choose the unit as current_point_at does, so that 0.25 and 0.75 lead back to (140,
    // 105).
    const Point unit = figure.get("Units").is("normalized") ? size : own_unit(figure);
    return {point[0] * unit.x, size.y - point[1] * unit.y};
}

}  // namespace vexa
