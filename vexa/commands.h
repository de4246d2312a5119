// What the command properties do to the object tree.
#pragma once

#include "vexa/model/object.h"

namespace vexa {

// Destroys an object's children and, of axes, the image and the legend's texts.
void destroy_contents(Object& object);
// Destroys the axes of a figure that lie wholly inside a normalized rectangle.
void destroy_axes_within(Object& figure, const Value& rectangle);
// Puts the properties of axes back to their defaults, but for their place and the program's own marks.
void reset_axes(Object& axes);
// Replaces the colours of a figure and of its axes with their complements.
void invert_colours(Object& figure);

}  // namespace vexa
