/*
 * Clears, removes and recolours parts of the object tree. destroy_contents empties an object,
 * destroy_axes_within picks axes by their normalized position, and reset_axes and invert_colours
 * change stored properties but leave the objects in place.
 */
#include "vexa/commands.h"

#include "vexa/model/colour.h"
#include "vexa/model/units.h"

namespace vexa {
namespace {

bool lies_within(const Value& inner, const Value& outer) {
    constexpr double tolerance = 0.01;
    // Elements k and k + 2 are a start and an extent, so along(0) checks elements 0 and 2, and
    // along(1) elements 1 and 3.
    const auto along = [&](int k) {
        return inner[k] >= outer[k] - tolerance && inner[k] + inner[k + 2] <= outer[k] + outer[k + 2] + tolerance;
    };
    return along(0) && along(1);
}

void invert(Object& object, const char* property) {
    if (const Paint colour = colour_of(object.get(property))) {
        object.store(property, triple({1 - colour->red, 1 - colour->green, 1 - colour->blue}));
    }
}

}  // namespace

void destroy_contents(Object& object) {
    destroy_children(object);
    if (object.kind != Kind::axes) return;
    object.forget("CData");
    object.forget("LegendString");
    object.axes_state.image_span = {};
}

void destroy_axes_within(Object& figure, const Value& rectangle) {
    // Gathered first, so that the walk over the children is over before the first is destroyed.
    std::vector<Object*> covered;
    for (Object* child : figure.children()) {
        if (child->kind == Kind::axes && lies_within(position_in(*child, "normalized"), rectangle)) {
            covered.push_back(child);
        }
    }
    for (Object* axes : covered) destroy(*axes);
}

void reset_axes(Object& axes) {
    axes.forget_all_but({"Units", "Position", "Tag", "UserData"});
    axes.axes_state = {};
}

void invert_colours(Object& figure) {
    invert(figure, "Color");
    invert(figure, "DefaultAxesColor");
    for (Object* child : figure.children()) {
        if (child->kind == Kind::axes) invert(*child, "Color");
    }
}

}  // namespace vexa
