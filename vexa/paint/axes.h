// The picture of axes.
#pragma once

#include "vexa/model/object.h"
#include "vexa/paint/canvas.h"

namespace vexa {

// The axes must lie in a figure.
void paint_axes(Canvas& canvas, const Object& axes);

}  // namespace vexa
