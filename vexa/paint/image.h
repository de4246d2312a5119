// The image of axes.
#pragma once

#include "vexa/paint/layout.h"

namespace vexa {

// Paints the part of the "CData" that lies within the limits; in a view from the side it lies on the floor.
void paint_image(Canvas& canvas, const Scene& scene, const Layout& layout);

}  // namespace vexa
