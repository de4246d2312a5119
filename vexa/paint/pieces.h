// The shapes of a scene as they are seen: cut to the limits, projected, and ordered from back to front.
#pragma once

#include "vexa/paint/layout.h"

namespace vexa {

struct Piece {
    enum class Kind { polyline, polygon, marks };

    const Shape* shape;
    Kind kind;
    std::vector<Point> points;
};

std::vector<Piece> pieces_of(const Scene& scene, const Layout& layout);
// Whether a piece has a line, a mark or a filling within a rectangle.
bool touches(const Piece& piece, const Rect& rect);

}  // namespace vexa
