// What lies at a place in a figure's picture.
#pragma once

#include "vexa/geometry.h"
#include "vexa/model/object.h"

namespace vexa {

// The topmost axes whose data area holds the place, or null.
Object* axes_at(const Object& figure, Point place);
// The topmost child of axes at the place, else the axes.
const Object& object_at(const Object& axes, Point place);
// The place in fractions of the x and y axes; in a view from the side it is taken to lie on the floor.
Vec3 fractions_at(const Object& axes, Point place);
// [x y] in data units of the axes' "CurrentPoint".
Value data_at_current_point(const Object& axes);

}  // namespace vexa
