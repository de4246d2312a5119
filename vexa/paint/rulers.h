// The ticks and labels around the data of axes.
#pragma once

#include "vexa/paint/captions.h"
#include "vexa/paint/projection.h"
#include "vexa/scene/limits.h"

namespace vexa {

struct Notch {
    double fraction;  // along the axis
    bool major;
};

// One axis, along an edge of the cube.
struct Ruler {
    int axis;
    Point start;
    Point end;
    Point outward;  // of unit length, as is the next
    Point tick_direction;
    std::vector<Notch> notches = {};
    std::vector<PlacedCaption> numbers = {};

    Point at(double fraction) const { return start + (end - start) * fraction; }
};

inline constexpr double tick_length = 4;

// The axes that are not seen end on, with ticks whose numbers do not collide. Hidden axes have no ticks.
std::vector<Ruler> rulers_of(const Scene& scene, const Scales& scales, const Projection& projection);
// The name of an axis, along its ruler and beyond the numbers.
PlacedCaption name_beside(const Ruler& ruler, const Object& label);

inline constexpr int degrees_between_spokes = 30;

// The circles of a polar grid, as fractions of its radius, with their numbers and those of the spokes.
struct PolarGrid {
    std::vector<double> rings;
    std::vector<PlacedCaption> numbers;
};

PolarGrid polar_grid(const Scene& scene, const Scales& scales, const Rect& area);
// The direction in the picture of an angle counterclockwise from the right.
Point heading(double degrees);

}  // namespace vexa
