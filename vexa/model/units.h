// Positions and their units.
#pragma once

#include "vexa/geometry.h"
#include "vexa/model/object.h"

namespace vexa {

// Whether "Position" is a rectangle [left bottom width height] that "Units" applies to.
bool has_rectangle(const Object& object);
bool is_unit(const Value& name);

// How many pixels one of the units is wide and high for this object.
Point unit_size(const Object& object, const Value& units);
// The object's "Position" in other units.
Value position_in(const Object& object, const Value& units);
// Stores a "Position" given in pixels.
void place_in_pixels(Object& object, Value position);

// The size of a figure's picture in whole pixels, of which there are neither none nor too many to paint.
Point picture_size(const Object& figure);
// Where axes or a control lie in their figure's picture, or that picture on the screen.
Rect rectangle_of(const Object& object);

// Converts between a place in a figure's picture and the value of its "CurrentPoint".
Value current_point_at(const Object& figure, Point place);
Point place_of_current_point(const Object& figure, const Value& point);

}  // namespace vexa
