// The limits and scales of axes.
#pragma once

#include "vexa/scene/scene.h"

namespace vexa {

// Axes 0, 1 and 2 are x, y and z.
inline constexpr int colour_axis = 3;

// The name of a property of one axis, such as "YLim".
inline std::string axis_property(int axis, const char* suffix) { return "XYZC"[axis] + std::string(suffix); }

struct Scale {
    Range limits;  // finite, ascending, and positive if the scale is logarithmic
    bool logarithmic = false;
    bool reversed = false;

    // 0 at the start of the axis and 1 at its end; NaN for a value that the scale cannot show.
    double fraction_of(double value) const;
    double at(double fraction) const;
};

using Scales = std::array<Scale, 3>;

// The scales that the scene is drawn with.
Scales scales_of(const Scene& scene);
Range colour_limits(const Object& axes);
// Two numbers: the limits as they were set, or the automatic ones.
Value stated_limits(const Object& axes, int axis);
bool is_reversed(const Object& axes, int axis);
// Where the image of axes lies along x or y.
Range image_span(const Object& axes, int axis);

// Magnifies x and y about a point, given in fractions of the axes.
void zoom(Object& axes, double factor, const Vec3& centre);

}  // namespace vexa
