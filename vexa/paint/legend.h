// The legend of axes.
#pragma once

#include "vexa/paint/pieces.h"

namespace vexa {

// The width that a legend outside the data takes from the axes, else 0.
double room_for_legend(const Scene& scene);
void paint_legend(Canvas& canvas, const Scene& scene, const Layout& layout, const std::vector<Piece>& pieces);

}  // namespace vexa
