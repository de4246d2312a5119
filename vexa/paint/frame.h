// The background, grid, box, ticks and labels of axes.
#pragma once

#include "vexa/paint/layout.h"

namespace vexa {

// What lies behind the data, and what lies in front of them or around them.
void paint_walls(Canvas& canvas, const Scene& scene, const Layout& layout);
void paint_grid(Canvas& canvas, const Scene& scene, const Layout& layout);
void paint_frame(Canvas& canvas, const Scene& scene, const Layout& layout);

}  // namespace vexa
