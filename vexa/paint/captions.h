// Text in a picture.
#pragma once

#include "vexa/paint/canvas.h"
#include "vexa/scene/scene.h"

namespace vexa {

struct PlacedCaption {
    Point place;
    Caption caption;

    // The width and height before it is turned.
    Point size() const;
    Rect bounds() const { return bounds_for(size()); }
    // Where it would lie if it had that size.
    Rect bounds_for(Point size) const;
    void paint(Canvas& canvas) const;
};

// The pivot that puts an upright caption on one side of its place.
Point pivot_towards(Point direction);

}  // namespace vexa
