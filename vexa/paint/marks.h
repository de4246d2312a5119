// Markers.
#pragma once

#include "vexa/paint/canvas.h"
#include "vexa/scene/scene.h"

namespace vexa {

// The mark's size is a diameter, further scaled for each marker.
void paint_marks(Canvas& canvas, const Mark& mark, std::span<const Point> places);

}  // namespace vexa
